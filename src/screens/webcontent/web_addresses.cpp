/*
 * Sorts addresses by what may be done with them: shown inside the app, or handed to the desktop.
 */
#include "screens/webcontent/web_addresses.h"

#include "core/storage/storage_file_helper.h"
#include "platform/base/log.h"
#include "platform/ui/application.h"

#include <QDir>
#include <QRegularExpression>

namespace lumora {

QString schemeOf(const QString& url)
{
    // A text with no colon after a leading scheme name captures nothing, which gives the empty
    // answer.
    static const QRegularExpression scheme("^([A-Za-z][A-Za-z0-9+.-]*):");
    return scheme.match(url).captured(1);
}

bool isOpenableContentAddress(const QString& address)
{
    const QUrl url(address);
    if (!url.isValid())
        return false;
    if (url.scheme() == "http" || url.scheme() == "https")
        return !url.host().isEmpty();
    // Both paths are cleaned first, so that ".." cannot lead out of the folder. The added slash
    // keeps out a neighbour whose name merely begins alike.
    const QString bundles = QDir::cleanPath(QELStorageFileHelper::pathForZipResourcesFolder().toString());
    return url.isLocalFile() && QDir::cleanPath(url.toLocalFile()).startsWith(bundles + '/');
}

void openOutsideApp(const QString& address)
{
    // The empty entry refuses relative addresses.
    static const QStringList refusedSchemes{"", "file", "javascript", "data"};
    const QUrl url(address);
    if (url.isValid() && !refusedSchemes.contains(url.scheme()))
        Application::shared().openUrl(url);
    else
        LOG_WARNING("Not handing over an address with the scheme '%@'", url.scheme());
}

} // namespace lumora
