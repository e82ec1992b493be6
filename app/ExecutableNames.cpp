#include "app/ExecutableNames.h"

std::u16string ExecutableNames::BaseName(std::u16string_view file_name) {
    return std::u16string(file_name.substr(0, file_name.find(u'.')));
}
