#pragma once

// FetchFromVendor: draws from the vendor's data service, the first source of every fetch
// pass. One POST of a "|"-terminated key=value body to the service path on the vendor's
// server; the reply holds records separated by "%", fields by "|": period (long, long-dash or
// display form), the five digits joined by ",", the draw time.
//
// Initial mode (empty draw list) asks for as many draws as the history target and enters them
// newest first; update mode asks for one and appends it when it is the pending draw. Every
// record is checked: a malformed period or numbers leave it out, a time that does not fit the
// period gives way to the timetable's; the draws enter in period order, each period once. Runs on
// the fetch-pass thread; the fetch pass serialises calls.

#include "draws/DrawStore.h"
#include "draws/TimeUtil.h"
#include "draws/VendorDataCall.h"

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kVendorServicePath = "/varnok_php/soft_list.php";

// "hqsjxl=caipiao|cpmc=zrvq|hqsl=" + count + "|".
std::string VendorRequestBody(int count);

// Initial mode sets `first`; true when the list reached the history target. Update mode: true
// when the pending draw was appended. `problem`, when given, says why nothing came, or after a
// successful initial load what was left out ("" when nothing was).
bool FetchFromVendor(DrawStore& store, VendorDataCall& vendor, const TimeUtil& time, bool& first,
                     std::stop_token stop = {}, std::string* problem = nullptr);

// The newest `count` draws the service holds, each record checked as above, oldest first and
// each period once; nothing when the exchange fails.
std::optional<std::vector<LoadedDraw>> FetchVendorDraws(VendorDataCall& vendor,
                                                        const TimeUtil& time, int count,
                                                        std::stop_token stop = {},
                                                        std::string* problem = nullptr);

} // namespace zorvane
