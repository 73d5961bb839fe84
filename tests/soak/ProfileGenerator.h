#pragma once

// Whole profiles from a seed: every mode on both layers, lists from empty to
// the longest the editor allows, texts that name no key, random libraries
// and colours. The same seed always gives the same profile.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileData.h"

namespace talvane68::soak {

// A small wrapper over one engine, so every choice reads as what it picks.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_engine(seed) {}

    // Uniform in lo..hi, both included.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
    }

private:
    std::mt19937_64 m_engine;
};

// Fills the libraries, colours 1..69 and every key's mode, code and list of
// a profile whose key tables are built. Row 0 and the device are untouched.
void generateProfile(std::uint64_t seed, KeyboardProfile& profile);

// Deep equality of what a profile file holds: every list field, item and
// child, every code (also those the mode does not use) and colours 1..69.
// Returns a description of the first difference, empty when there is none.
std::string fileDifference(const ProfileData& expected, const ProfileData& actual);
// The part of a profile that a file holds, as a copy.
ProfileData snapshot(const KeyboardProfile& profile);

}  // namespace talvane68::soak
