// What articles and their summaries share: a JSON object "formats" that maps each format's name to its content.
#pragma once

#include "core/model/data_object.h"
#include "platform/base/log.h"

namespace lumora {

// A format that cannot be read is left out, and `lastError` says why.
template<class Format>
std::vector<std::shared_ptr<const Format>> readNamedFormats(const JsonMapper& json, std::optional<Error>& lastError)
{
    QJsonObject entries;
    json.read("formats", entries);

    std::vector<std::shared_ptr<const Format>> formats;
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry) {
        const auto object = jsonObjectFromValue(entry.value());
        if (!object) {
            LOG_WARNING("Skipping the format \"%@\": %@", entry.key(), object.error());
            lastError = object.error();
            continue;
        }
        const auto format = JsonMapper::build<Format>(*object);
        format->formatName = entry.key();
        formats.push_back(format);
    }
    return formats;
}

template<class Format>
std::shared_ptr<const Format> formatNamed(
    const std::vector<std::shared_ptr<const Format>>& formats, const QString& name)
{
    const auto found = std::ranges::find(formats, name, &Format::formatName);
    return found == formats.end() ? nullptr : *found;
}

} // namespace lumora
