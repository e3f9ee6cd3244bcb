#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

// A map from text to Value for the readers' hot path: open addressing, and a hash that samples the
// text's length and a few words instead of every byte (the URIs it holds share long prefixes).
// A found slot is confirmed by a full comparison, so collisions cost time, never correctness. Keys
// are views: the caller keeps their bytes alive as long as the map.
template <class Value>
class TextMap
{
public:
    explicit TextMap(size_t expected = 16)
    {
        size_t count = 16;
        while (count < expected * 2)
            count *= 2;
        _slots.resize(count);
    }

    // The value of key, or nullptr.
    const Value *find(std::string_view key) const
    {
        for (size_t i = hash(key) & mask();; i = (i + 1) & mask()) {
            const Slot &slot = _slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }

    // The value of key, made by make() when key is new.
    template <class Make>
    Value &findOrAdd(std::string_view key, Make &&make)
    {
        size_t i = hash(key) & mask();
        for (;; i = (i + 1) & mask()) {
            Slot &slot = _slots[i];
            if (!slot.used)
                break;
            if (slot.key == key)
                return slot.value;
        }
        if ((_size + 1) * 2 > _slots.size()) {
            grow();
            return findOrAdd(key, std::forward<Make>(make));
        }
        ++_size;
        Slot &slot = _slots[i];
        slot.used = true;
        slot.key = key;
        slot.value = make();
        return slot.value;
    }

private:
    struct Slot
    {
        bool used = false;
        std::string_view key;
        Value value{};
    };

    size_t mask() const { return _slots.size() - 1; }

    static uint64_t word(const char *bytes)
    {
        uint64_t value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    static size_t hash(std::string_view key)
    {
        constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
        const size_t n = key.size();
        uint64_t h = (n + 1) * K;
        if (n >= 8) {
            h = (h ^ word(key.data())) * K;
            h = (h ^ word(key.data() + n - 8)) * K;
            if (n > 16)
                h = (h ^ word(key.data() + n / 2 - 4)) * K;
        } else {
            uint64_t tail = 0;
            std::memcpy(&tail, key.data(), n);
            h = (h ^ tail) * K;
        }
        return size_t(h ^ (h >> 32));
    }

    void grow()
    {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.size() * 2, Slot{});
        for (Slot &slot : old) {
            if (!slot.used)
                continue;
            size_t i = hash(slot.key) & mask();
            while (_slots[i].used)
                i = (i + 1) & mask();
            _slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> _slots;
    size_t _size = 0;
};
