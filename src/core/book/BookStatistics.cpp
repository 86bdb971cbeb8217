#include "core/book/BookStatistics.h"

#include <algorithm>
#include <vector>

namespace confettia {

namespace {
// The coverage of every page that holds photos or lies under a "Doppia pagina" photo.
std::vector<double> coverages(const Book &book)
{
    std::vector<double> all;
    for (int number = 1; number <= book.pages.size(); ++number) {
        if (!book.page(number).photos.isEmpty() || book.isUnderSpreadPhoto(number))
            all.push_back(book.pageCoverage(number));
    }
    return all;
}
} // namespace

double meanCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    double sum = 0;
    for (double c : all)
        sum += c;
    return all.empty() ? 0 : sum / double(all.size());
}

double lowestCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    return all.empty() ? 0 : *std::min_element(all.begin(), all.end());
}

} // namespace confettia
