// scene/ids.h: ids of texts and units. Each kind keeps a last and a next id;
// an id is never handed out twice (until the 32-bit counter wraps around).
#pragma once
#include <cstdint>

// Takes nextId as the new id, records it as lastId and moves nextId on by one,
// wrapping from the largest to the smallest 32-bit value.
inline int32_t allocateId(int32_t& lastId, int32_t& nextId) {
    lastId = nextId;
    nextId = static_cast<int32_t>(static_cast<uint32_t>(nextId) + 1u);
    return lastId;
}
