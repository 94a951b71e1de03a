// Fuzz target: any bytes, read as a description, a window table and media
// player settings. A refusal must be a ReadError; anything accepted must
// write back to the very same bytes.
#include "designs/description.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

void mustEqual(const desc::Bytes& written, std::span<const std::uint8_t> read)
{
    if (!std::equal(written.begin(), written.end(), read.begin(), read.end()))
        std::abort();
}

void checkSettings(std::span<const std::uint8_t> bytes)
{
    try {
        mustEqual(desc::encodeMediaSettings(desc::decodeMediaSettings(bytes)), bytes);
    } catch (const desc::ReadError&) {
    }
}

void checkDescription(std::span<const std::uint8_t> bytes)
{
    try {
        const desc::Description d = desc::read(bytes);
        mustEqual(desc::write(d), bytes);
        std::function<void(const desc::Element&)> walk = [&](const desc::Element& e) {
            if (e.kind == desc::Kind::Outside)
                if (const desc::Property* data = e.find("ControlData"))
                    checkSettings(std::get<desc::ControlData>(data->value).settings);
            for (const desc::Element& child : e.children)
                walk(child);
        };
        walk(d.window);
    } catch (const desc::ReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    checkDescription(bytes);
    checkSettings(bytes);
    try {
        // readTable checks the entries, not the descriptions in full; a table
        // whose descriptions all read must write and read back unchanged.
        const desc::WindowTable table = desc::readTable(bytes);
        bool allRead = true;
        for (const desc::Bytes& d : table.descriptions) {
            try {
                desc::read(d);
            } catch (const desc::ReadError&) {
                allRead = false;
            }
        }
        if (allRead) {
            const desc::WindowTable again = desc::readTable(desc::writeTable(table));
            if (again.descriptions != table.descriptions || again.objectIds != table.objectIds
                || again.namedCounts != table.namedCounts)
                std::abort();
        }
    } catch (const desc::ReadError&) {
    }
    try {
        const auto first = desc::find(bytes, "");
        const auto named = desc::find(bytes, "Form1");
        for (const auto found : {first, named})
            if (!found.empty())
                checkDescription(found);
    } catch (const desc::ReadError&) {
    }
    return 0;
}
