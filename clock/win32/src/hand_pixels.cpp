// HandPixels: a hand's places as GDI drew them, found again by their end.
#include "hand_pixels.h"

#include <utility>

namespace clockwin {

namespace {

std::size_t PlacesKept(FacePart hand) {
    return hand == lineSec ? 60 : 1;
}

} // namespace

const PixelRuns* HandPixels::Find(FacePart hand, POINT end) const {
    for (const Place& p : places_[hand])
        if (p.end.x == end.x && p.end.y == end.y) return &p.pixels;
    return nullptr;
}

const PixelRuns& HandPixels::Keep(FacePart hand, POINT end, PixelRuns pixels) {
    std::vector<Place>& places = places_[hand];
    if (places.size() >= PlacesKept(hand)) places.pop_back();
    return places.insert(places.begin(), Place{end, std::move(pixels)})->pixels;
}

} // namespace clockwin
