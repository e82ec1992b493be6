#include "platform/ResourceStore.h"

#include <algorithm>
#include <array>

#include "platform/windows/WindowsApi.h"

// The executable's resources as res/resources.rc.in lays them out: "PNG" and "TEMPLATE"
// resources by number, and icon groups whose icons are stored as PNG.
namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// An icon group: a 6-byte header (reserved, type, count) and a 14-byte entry per icon, whose
// first byte is the width (0 for 256) and whose last two bytes are the icon's number.
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;

std::span<const std::uint8_t> Bytes(const wchar_t* type, std::uint16_t number) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(number), type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The group's largest icon, when it is stored as PNG.
std::span<const std::uint8_t> IconPng(std::uint16_t group_number) {
    const auto group = Bytes(MAKEINTRESOURCEW(14), group_number);  // RT_GROUP_ICON
    if (group.size() < kGroupHeader) {
        return {};
    }
    const std::size_t count =
        std::min<std::size_t>(Word(group, 4), (group.size() - kGroupHeader) / kGroupEntry);
    int widest = -1;
    std::uint16_t number = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto entry = group.subspan(kGroupHeader + i * kGroupEntry, kGroupEntry);
        const int width = entry[0] == 0 ? 256 : entry[0];
        if (width > widest) {
            widest = width;
            number = Word(entry, 12);
        }
    }
    const auto icon =
        widest < 0 ? std::span<const std::uint8_t>() : Bytes(MAKEINTRESOURCEW(3), number);
    const bool png = icon.size() > kPngSignature.size() &&
                     std::equal(kPngSignature.begin(), kPngSignature.end(), icon.begin());
    return png ? icon : std::span<const std::uint8_t>();
}

}  // namespace

// Resources stay mapped with the executable, so the spans never dangle.
std::span<const std::uint8_t> ResourceStore::Find(ResourceType type, std::uint16_t number) {
    switch (type) {
        case ResourceType::Png:
            return Bytes(L"PNG", number);
        case ResourceType::Icon:
            return IconPng(number);
        case ResourceType::Dialog:
            break;
    }
    return Bytes(L"TEMPLATE", number);
}

}  // namespace platform
