/*
 * Holds the preferences in a map that is filled once from a record file and written back whole
 * after each change. The constructor calls load, the getters read just the map, and the setters
 * and deletions change the map before calling save. A file that load cannot use is moved aside
 * first; if that fails, writeBlocked_ stops save for the life of the object, so the file is not
 * overwritten.
 */
#include "platform/storage/preferences.h"

#include "platform/core/log.h"
#include "platform/storage/serializer.h"
#include "platform/storage/storage.h"

namespace engine {

namespace {
// The store is written as a serializer record of this class: one field per key,
// typed int or float, so the file keeps the type each key was written with.
const char* const kClassName = "Preferencias";
}  // namespace

Preferences::Preferences(std::string filePath, std::string asideSuffix)
    : filePath_(std::move(filePath)), asideSuffix_(std::move(asideSuffix)) {
    load();
}

// The member is reset explicitly because a move need not empty its strings and leaves `happened`
// as it was. A second call therefore reports no problem.
Preferences::LoadProblem Preferences::takeLoadProblem() {
    LoadProblem p = std::move(loadProblem_);
    loadProblem_ = {};
    return p;
}

void Preferences::load() {
    SerialReadResult r = readRecordFile(filePath_, kClassName);
    // A missing file is the normal first start: no warning, and saving stays allowed.
    if (r.error == SerialError::Missing) return;
    if (r.ok()) {
        bool foreign = false;
        for (const SerialField& f : r.record.fields) {
            if (const auto* i = std::get_if<std::int32_t>(&f.value))
                values_[f.name] = *i;
            else if (const auto* x = std::get_if<float>(&f.value))
                values_[f.name] = *x;
            else
                foreign = true;
        }
        // One value of another type condemns the whole file. The values already taken are cleared
        // below, so the store does not start half filled.
        if (!foreign) return;
        r.error = SerialError::Corrupt;
        r.message = filePath_ + ": holds values that are neither integers nor floats";
        values_.clear();
    }
    // Whatever the damage, the player's file is kept for inspection and the
    // game goes on with defaults.
    std::string aside = renameAside(filePath_, asideSuffix_);
    loadProblem_ = {true, aside, r.message};
    // An empty name means that the file is still at filePath_, where the next save would replace
    // it.
    if (aside.empty()) {
        writeBlocked_ = true;
        log::warning("preferences: " + r.message + "; could not move it aside, so it is left untouched and "
                     "preferences are not saved this session");
    } else {
        log::warning("preferences: " + r.message + "; kept as " + aside + ", starting with empty preferences");
    }
}

void Preferences::save() {
    if (writeBlocked_) {
        // The change stays in the map, and lastWriteSucceeded tells the caller that it did not
        // reach the disk.
        lastWriteOk_ = false;
        return;
    }
    SerialRecord record;
    record.className = kClassName;
    record.fields.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        SerialField f;
        f.name = key;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            f.value = *i;
        else
            f.value = std::get<float>(value);
        record.fields.push_back(std::move(f));
    }
    std::string error;
    lastWriteOk_ = writeRecordFile(filePath_, record, &error);
    if (!lastWriteOk_) log::warning("preferences: cannot save: " + error);
}

int Preferences::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null for the other type, so a stored float 3.0 reads as 0 here and not as 3.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

float Preferences::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

void Preferences::setInt(const std::string& key, int value) {
    // Assigning the variant replaces its type as well, so a key that held a float now holds an
    // integer.
    values_[key] = static_cast<std::int32_t>(value);
    save();
}

void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
    save();
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::deleteKey(const std::string& key) {
    // Deleting an absent key changes nothing, so the write is skipped.
    if (values_.erase(key) != 0) save();
}

void Preferences::deleteAll() {
    values_.clear();
    save();
}

}  // namespace engine
