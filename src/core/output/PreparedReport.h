#pragma once
#include "core/output/Report.h"
#include "core/system/PrintDocument.h"

#include <QDate>

#include <vector>

namespace confettia {

// One sheet of a prepared report: the objects it shows, in the order they are painted, each with
// its place on this sheet (mm from the top-left corner of the printable area), its texts final
// ("[DATE]" replaced where asked) and, for stacked texts, only the lines that fall on this sheet.
struct PreparedPage
{
    QPageLayout layout;
    std::vector<ReportObject> objects;

    // The first object of that name and kind on the sheet; null when there is none.
    template <typename Kind>
    const Kind *find(QStringView name) const
    {
        for (const ReportObject &object : objects) {
            if (nameOf(object) == name)
                return std::get_if<Kind>(&object);
        }
        return nullptr;
    }
};

// A report laid out on its sheets, ready to be painted on any paged device.
class PreparedReport : public PrintDocument
{
public:
    PreparedReport(QString name, std::vector<PreparedPage> pages);

    const std::vector<PreparedPage> &pages() const { return m_pages; }

    QString documentName() const override { return m_name; }
    int pageCount() const override { return int(m_pages.size()); }
    QPageLayout pageLayout(int page) const override;
    void paintPage(QPainter &painter, int page) const override;

private:
    QString m_name;
    std::vector<PreparedPage> m_pages;
};

// Lays the report out on sheets. Objects standing on a page are printed once, on its first sheet.
// Bands follow each other down the sheet: the report title at the top of the first sheet, the
// master data band once (when it does not fit on the rest of a sheet it is split between two of
// its text lines and goes on at the top of the next sheet), the footer once, right after it (on a
// new sheet when it does not fit). `printDate` is what "[DATE]" becomes.
PreparedReport prepareReport(const Report &report, const QDate &printDate = QDate::currentDate());

} // namespace confettia
