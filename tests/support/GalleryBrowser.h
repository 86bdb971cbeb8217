#pragma once
#include <QJsonObject>
#include <QString>

namespace confettia::test {

// Runs gallery_browser.py, which drives the couple's gallery in headless Chromium through WebDriver
// (see the script for `settings` and for what it finds). An empty object when the script could not
// run or Chromium could not be found or started; `error` then says why.
QJsonObject runGalleryInBrowser(const QJsonObject &settings, QString *error);

} // namespace confettia::test
