#pragma once

namespace tf {

// Keeps what the store just wrote. In a browser the store's files live in memory over the
// browser's persistent storage, and only reach it when copied there; the page does that copy,
// one at a time, the latest write last. On the desktop a written file is already kept.
class StoreSync {
public:
    static void Written();
};

}  // namespace tf
