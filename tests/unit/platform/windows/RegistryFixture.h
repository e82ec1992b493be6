#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/WindowsApi.h"

namespace test {

// A settings key name of the test's own under HKEY_CURRENT_USER\Software, removed with
// everything in it before and after the test; the registry is read and written here with
// the plain API, independent of the code under test.
class RegistryTest : public testing::Test {
  protected:
    RegistryTest();
    ~RegistryTest() override;

    struct Value {
        DWORD type = REG_NONE;
        std::vector<std::uint8_t> bytes;
    };

    std::string KeyName() const { return name_; }
    std::wstring KeyPath() const;
    bool KeyExists() const;
    DWORD ValueCount() const;
    std::optional<Value> Read(const std::wstring& value_name) const;
    // Creates the key when it is missing.
    void Plant(const std::wstring& value_name, DWORD type, const std::vector<std::uint8_t>& bytes);

  private:
    void Remove() const;

    std::string name_;
};

}  // namespace test
