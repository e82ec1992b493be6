/*
 * Finds the numbered PNG resource and decodes it into a new image.
 */
#include "skin/LoadSkinImage.h"

#include "platform/ResourceStore.h"

std::unique_ptr<base::Image> LoadSkinImage(std::uint16_t number) {
    return base::Image::FromPng(platform::ResourceStore::Find(platform::ResourceType::Png, number));
}
