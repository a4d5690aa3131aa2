/*
 * Reads a file through readFile() and parses it, passing on a file error unchanged and reporting
 * bad content under a domain of its own.
 */
#include "platform/base/json_file.h"

#include "platform/base/files.h"

#include <QJsonDocument>

namespace lumora {

Result<QJsonObject> readJsonObjectFile(const QString& path)
{
    const auto content = readFile(path);
    if (!content)
        return failure(content.error());

    QJsonParseError problem;
    const auto document = QJsonDocument::fromJson(*content, &problem);
    // Catches both a failed parse, which leaves a null document, and valid JSON such as an array,
    // for which the parser's code is 0.
    if (!document.isObject()) {
        const QString reason = problem.error ? problem.errorString() : "not a JSON object";
        return failure({"JsonErrorDomain", problem.error, path + ": " + reason, reason});
    }
    return document.object();
}

} // namespace lumora
