#pragma once
// The benchmark program: each goal times a piece of the program's own work against a baseline
// timed in the same run on the same data, and prints
//   name  value  baseline  ratio  goal  met|missed
// with every figure the median of several runs after a warm-up.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bench {

struct Options
{
    int cards = 100000;
    double megapixels = 24;
};

// A program folder with one large album and photo-like JPEGs, made once per run and shared by
// every goal. Card texts are realistic Italian of varied lengths; about one card in six is
// selected ("Sì"); the first `photoCards` cards have a photo in the photo store.
class Fixture
{
public:
    explicit Fixture(const Options &options);
    ~Fixture();

    const Options &options() const { return m_options; }
    QString programFolder() const;
    QString albumName() const { return QStringLiteral("Matrimoni"); }
    QString albumPath() const;
    qint64 albumBytes() const;
    int cards() const { return m_options.cards; }
    int photoCards() const { return m_photoCards; }
    // A JPEG of options().megapixels with camera-like detail, in the program folder.
    QString bigPhoto() const { return m_bigPhoto; }
    // Photos of the photo store (cards 1..photoCards()), several different pictures.
    QStringList storedPhotos() const { return m_storedPhotos; }

    // Writes an album of `cards` cards under `name` in the program folder and returns its path.
    QString makeAlbum(const QString &name, int cards, int photoCards);
    // Puts a photo at `to` that is the one at `from`: linked where the disk allows, so that many
    // photos of 24 megapixels take no room, else copied.
    static void linkOrCopy(const QString &from, const QString &to);

private:
    struct Data;
    Data *d;
    Options m_options;
    int m_photoCards = 0;
    QString m_bigPhoto;
    QStringList m_storedPhotos;
};

// A picture with a camera photo's detail and grain, so that its JPEG is as large and as slow to
// decode as a camera's; the same for the same seed.
QImage photoLike(int width, int height, quint32 seed);

// BytesPerPage is printed as "MB/page": a size averaged over the pages of a document. Share: a part
// of a whole, 0..1, printed as a plain number (how much of a page photos cover).
enum class Unit { Millis, Bytes, BytesPerPage, Share };

struct Figure
{
    QString name;
    double value = 0;
    double baseline = 0;
    double goal = 0; // the largest value / baseline that meets the goal; 0 for a reference
    Unit unit = Unit::Millis;
    // The goal is the smallest value / baseline that meets it, for figures where more is better.
    bool atLeast = false;
    // A second condition of the same goal, said in `note`: the goal is missed when it fails.
    bool alsoMet = true;
    // Printed after the result.
    QString note = QString();

    // A reference figure is printed for comparison, with no goal, and is neither met nor missed.
    bool isReference() const { return goal <= 0; }
};

// A group of goals: runs on the fixture and returns its figures.
using GoalGroup = std::function<std::vector<Figure>(Fixture &)>;

// Registers a group from a static initialiser; groups run in the order of `order`.
struct Register
{
    Register(int order, GoalGroup group);
};

// The median in milliseconds of `runs` timings of `work`, after one untimed warm-up run.
// `prepare`, when given, runs before each timing and is not timed.
double medianMillis(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {});

// Two pieces of work timed in turns (a, b, a, b, ...) after one untimed warm-up of each, and the
// median in milliseconds of each. Work that leans on the disk is timed this way against its
// baseline, so that both meet the same background writing of the system and of other programs.
// Before each timing, everything written so far is put on the disk (untimed).
struct MillisPair
{
    double a = 0;
    double b = 0;
};
MillisPair medianMillisInTurns(int runs, const std::function<void()> &workA, const std::function<void()> &prepareA,
                               const std::function<void()> &workB, const std::function<void()> &prepareB);

// Resident memory of the process now, and the peak reached by `work` above the resident memory
// before it, in bytes. The median of `runs` runs.
qint64 residentBytes();
qint64 peakResidentAdded(int runs, const std::function<void()> &work);

// Keeps a value from being optimised away.
void keep(const void *p);

// The plainest ways of doing what the goals compare with, written once:
// a whole file read in 1 MiB blocks, a JPEG decoded at full size (upright), and `bytes` written
// in 1 MiB blocks.
void readInBlocks(const QString &path);
void decodeInFull(const QString &photo);
void writeInBlocks(const QString &path, qint64 bytes);
// The plainest way of replacing a file so that it survives a power cut: `bytes` written in 1 MiB
// blocks to a temporary file beside `path`, put on the disk, and renamed over `path`.
void writeDurably(const QString &path, qint64 bytes);
// A file copied as a file manager copies it, and the copy put on the disk.
void copyDurably(const QString &from, const QString &to);

} // namespace bench
