#include "settings/StudyStore.h"

#include "settings/RegistryKey.h"

#include <cstring>

namespace {

constexpr wchar_t kListsKey[] = LISTS_KEY;
constexpr wchar_t kChosenValue[] = L"Current";
constexpr wchar_t kRecentValue[] = L"Recent";
constexpr wchar_t kPlaceValue[] = L"Place";
constexpr wchar_t kMarksSubkey[] = L"\\Marks";

std::wstring FromUnits(const std::u16string& units) { return std::wstring(units.begin(), units.end()); }
std::u16string ToUnits(const wchar_t* text, std::size_t length) { return std::u16string(text, text + length); }

bool Open(const std::wstring& path, REGSAM access, RegistryKey& key, bool create) {
    if (create) {
        return RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                               key.put(), nullptr) == ERROR_SUCCESS;
    }
    return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, key.put()) == ERROR_SUCCESS;
}

// A value's type and bytes, or Missing.
StoredState ReadRaw(const std::wstring& path, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
    RegistryKey key;
    if (!Open(path, KEY_QUERY_VALUE, key, false)) return StoredState::Missing;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return StoredState::Missing;
    if (status != ERROR_SUCCESS) return StoredState::Unreadable;
    data.resize(size);
    status = RegQueryValueExW(key.get(), name, nullptr, &type, data.data(), &size);
    if (status != ERROR_SUCCESS) return StoredState::Unreadable;
    data.resize(size);
    return StoredState::Read;
}

bool WriteRaw(const std::wstring& path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    RegistryKey key;
    if (!Open(path, KEY_SET_VALUE, key, true)) return false;
    if (RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) return false;
    // A mark the learner just made must outlive a power cut, not only a kill.
    RegFlushKey(key.get());
    return true;
}

// Text stored as REG_SZ or REG_MULTI_SZ: whole UTF-16 units, ending in the NULs
// the type requires. Anything else is unreadable.
bool TextUnits(DWORD type, DWORD wanted, const std::vector<BYTE>& data, std::wstring& units) {
    if (type != wanted || data.size() % sizeof(wchar_t) != 0 || data.empty()) return false;
    units.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    if (units.back() != L'\0') return false;
    units.pop_back();
    return true;
}

}  // namespace

std::wstring ListKeyPath(const std::wstring& list) {
    std::wstring path = kListsKey;
    for (const wchar_t unit : list) path.push_back(unit == L'\\' ? L'/' : unit);
    return path;
}

StoredState ReadChosenList(std::wstring& list) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(kListsKey, kChosenValue, type, data);
    if (state != StoredState::Read) return state;
    std::wstring units;
    if (!TextUnits(type, REG_SZ, data, units) || units.empty() || units.find(L'\0') != std::wstring::npos) {
        return StoredState::Unreadable;
    }
    list = units;
    return StoredState::Read;
}

bool WriteChosenList(const std::wstring& list) {
    return WriteRaw(kListsKey, kChosenValue, REG_SZ, list.c_str(),
                    static_cast<DWORD>((list.size() + 1) * sizeof(wchar_t)));
}

StoredState ReadRecentLists(std::vector<std::wstring>& lists) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(kListsKey, kRecentValue, type, data);
    if (state != StoredState::Read) return state;
    std::wstring units;
    if (!TextUnits(type, REG_MULTI_SZ, data, units)) return StoredState::Unreadable;
    // Strings each ending in a NUL, the last NUL of the value already taken off.
    lists.clear();
    std::size_t start = 0;
    while (start < units.size()) {
        const std::size_t end = units.find(L'\0', start);
        if (end == std::wstring::npos) return StoredState::Unreadable;
        if (end > start) lists.push_back(units.substr(start, end - start));
        start = end + 1;
    }
    return StoredState::Read;
}

bool WriteRecentLists(const std::vector<std::wstring>& lists) {
    std::wstring units;
    for (const std::wstring& list : lists) {
        units += list;
        units.push_back(L'\0');
    }
    units.push_back(L'\0');
    return WriteRaw(kListsKey, kRecentValue, REG_MULTI_SZ, units.data(),
                    static_cast<DWORD>(units.size() * sizeof(wchar_t)));
}

StoredState ReadListPlace(const std::wstring& list, std::int32_t& place) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(ListKeyPath(list), kPlaceValue, type, data);
    if (state != StoredState::Read) return state;
    if (type != REG_DWORD || data.size() != 4) return StoredState::Unreadable;
    std::memcpy(&place, data.data(), 4);
    return StoredState::Read;
}

bool WriteListPlace(const std::wstring& list, std::int32_t place) {
    const DWORD value = static_cast<DWORD>(place);
    return WriteRaw(ListKeyPath(list), kPlaceValue, REG_DWORD, &value, sizeof value);
}

std::vector<StoredValue> ReadStoredMarks(const std::wstring& list) {
    std::vector<StoredValue> values;
    RegistryKey key;
    if (!Open(ListKeyPath(list) + kMarksSubkey, KEY_QUERY_VALUE, key, false)) return values;
    DWORD count = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return values;
    }
    values.reserve(count);
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LSTATUS status =
            RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_MORE_DATA) {
            // Grown by another copy since the count was taken: read this index again.
            name.resize(name.size() * 2 + 64);
            data.resize(data.size() * 2 + 64);
            --index;
            continue;
        }
        if (status != ERROR_SUCCESS) break;
        values.push_back({ToUnits(name.data(), nameLength), type,
                          std::vector<std::uint8_t>(data.begin(), data.begin() + dataSize)});
    }
    return values;
}

bool WriteStoredMark(const std::wstring& list, const std::u16string& name, const StoredMark& mark) {
    const auto bytes = EncodeMark(mark);
    static_assert(kMarkValueType == REG_BINARY);
    return WriteRaw(ListKeyPath(list) + kMarksSubkey, FromUnits(name).c_str(), REG_BINARY, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
}

bool DeleteStoredMark(const std::wstring& list, const std::u16string& name) {
    RegistryKey key;
    if (!Open(ListKeyPath(list) + kMarksSubkey, KEY_SET_VALUE, key, false)) return false;
    const bool deleted = RegDeleteValueW(key.get(), FromUnits(name).c_str()) == ERROR_SUCCESS;
    RegFlushKey(key.get());
    return deleted;
}

void DeleteStoredMarks(const std::wstring& list, const std::unordered_set<std::u16string>& keep) {
    const std::vector<StoredValue> values = ReadStoredMarks(list);
    RegistryKey key;
    if (!Open(ListKeyPath(list) + kMarksSubkey, KEY_SET_VALUE, key, false)) return;
    for (const StoredValue& value : values) {
        if (keep.count(value.name) == 0) RegDeleteValueW(key.get(), FromUnits(value.name).c_str());
    }
    RegFlushKey(key.get());
}
