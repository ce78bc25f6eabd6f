// common/ids.h: the numbering of texts, units and timers. Each kind keeps the
// id it handed out last and the one it hands out next; an id is never handed
// out twice (until the 32-bit counter wraps around).
#pragma once
#include <cstdint>

struct IdCounter {
    int32_t last = 0;
    int32_t next = 0;
};

// Takes next as the new id, records it as last and moves next on by one,
// wrapping from the largest to the smallest 32-bit value.
inline int32_t takeId(IdCounter& ids) {
    ids.last = ids.next;
    ids.next = static_cast<int32_t>(static_cast<uint32_t>(ids.next) + 1u);
    return ids.last;
}
