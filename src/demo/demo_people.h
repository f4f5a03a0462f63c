#pragma once

#include <span>

// Word lists from which the demo clinic's patients are made up: names, places, employers.

namespace tovra::demo {

struct Suburb {
    const char* name;
    const char* postcode;
};

std::span<const char* const> MaleFirstNames();
std::span<const char* const> FemaleFirstNames();
std::span<const char* const> LastNames();
std::span<const char* const> StreetNames();
/// The clinic's own suburb first.
std::span<const Suburb> Suburbs();
std::span<const char* const> Employers();
std::span<const char* const> Occupations();
std::span<const char* const> Medications();
/// Countries, by their names in the country list, that patients come from besides the
/// clinic's own.
std::span<const char* const> OtherCountries();

}  // namespace tovra::demo
