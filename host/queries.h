// The host's settings and queries as globals (`GetDifficulty`, `random_int`,
// `GetLocalizedText`, ...), each a thin call into the world's host services.
#pragma once

namespace core {
class World;
}

namespace host {

void install_queries(core::World& w);

}  // namespace host
