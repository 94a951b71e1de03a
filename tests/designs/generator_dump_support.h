// Parses a dumped description back through the generator. A dump names each
// picture only by its hash, so the pictures are taken from the original.
#pragma once

#include "dump.h"
#include "generate.h"

#include <map>
#include <optional>
#include <vector>

namespace generator_testing {

inline desc::Description parseDump(const QString& name, const QString& dump, const desc::Description& original)
{
    std::map<QString, desc::Bytes> pictures;
    std::vector<const desc::Element*> open{&original.window};
    while (!open.empty()) {
        const desc::Element* e = open.back();
        open.pop_back();
        for (const desc::Property& property : e->properties)
            if (const auto* picture = std::get_if<desc::Picture>(&property.value))
                pictures[designgen::pictureHash(picture->bmp)] = picture->bmp;
        for (const desc::Element& child : e->children)
            open.push_back(&child);
    }
    designgen::PictureContext context;
    context.bitmaps = [&](const designgen::PictureSpec& spec) -> std::optional<desc::Bytes> {
        const auto it = pictures.find(QStringLiteral("sha1:") + spec.words[2]);
        return it == pictures.end() ? std::nullopt : std::optional(it->second);
    };
    return designgen::generate(name, dump.toUtf8(), context).design.description;
}

} // namespace generator_testing
