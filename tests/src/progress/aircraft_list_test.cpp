/*
 * Checks the game's aircraft list in data/aircraft.json against what other code takes for granted
 * about it: complete and plausible fields, fixed positions for certain aircraft, and a suitable
 * aircraft for each mission. Most tests read the file through List(), which loads it once and
 * shares the result. The others compare it with the list the game finds for itself and feed small
 * texts to the parser to see what it refuses and what it fills in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "progress/AeroplanesContainer.h"
#include "progress/MissionContainer.h"

using contrail::AeroplaneObject;
using contrail::AeroplanesContainer;
using contrail::EngineKind;
using contrail::Surface;

namespace {

// Both statics are set up on the first call and live until the program ends, so the returned
// reference stays valid. A failed load gives an empty list, which the size assertions catch before
// anything is indexed.
const std::vector<AeroplaneObject>& List() {
    static const auto list =
        AeroplanesContainer::LoadFile(std::string(CONTRAIL_SOURCE_DIR) + "/data/aircraft.json");
    static const std::vector<AeroplaneObject> empty;
    return list ? *list : empty;
}

// In UTF-8 every byte of a character outside ASCII is 0x80 or higher, so one such byte is enough.
// The loop variable must be unsigned, because a signed char could not reach 0x80.
bool HasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

TEST(AircraftList, HoldsSeventeenAircraftNamedInBothLanguages) {
    const auto& list = List();
    ASSERT_GE(list.size(), 17u);
    std::set<std::string> names, models;
    for (size_t p = 0; p < list.size(); ++p) {
        const AeroplaneObject& a = list[p];
        SCOPED_TRACE("aircraft " + std::to_string(p) + " " + a.Name);
        EXPECT_FALSE(a.Name.empty());
        EXPECT_TRUE(HasNonAscii(a.Name_ch));
        EXPECT_FALSE(a.Type.empty());
        EXPECT_TRUE(HasNonAscii(a.Type_ch));
        EXPECT_FALSE(a.Description.empty());
        EXPECT_TRUE(HasNonAscii(a.Description_ch));
        EXPECT_FALSE(a.model.empty());
        names.insert(a.Name);
        models.insert(a.model);
        for (float bar : {a.EnginePower, a.Speed, a.Handling, a.Braking}) {
            EXPECT_GT(bar, 0.f);
            EXPECT_LE(bar, 100.f);
        }
        EXPECT_GE(a.Seats, 1.f);
        EXPECT_GT(a.Weight, 0.f);
        EXPECT_GT(a.Fuel, 0.f);
        EXPECT_GT(a.speedMultiplier, 0.f);
        // The two checks together demand gameplay distance > minimum distance > 0, so equal
        // distances fail.
        EXPECT_GT(a.GamePlayCameraDistance, a.minCameraDistance);
        EXPECT_GT(a.minCameraDistance, 0.f);
        EXPECT_TRUE(a.isSPL || a.isStunt || a.isSWL || a.isCargo || a.isPassenger || a.isFighter);
        EXPECT_EQ(a.isLocked, p != 0);
        // The first aircraft is the free starter, so only the later ones need a price, and they
        // need it in both currencies.
        if (p > 0) {
            EXPECT_GT(a.Coins, 0);
            EXPECT_GT(a.Gold, 0);
        }
        EXPECT_EQ(a.isSWL, a.surface == Surface::Sea) << "seaplanes float, the rest roll";
    }
    // A set drops duplicates: with 17 aircraft and one repeated name it would hold 16, and the
    // sizes would differ.
    EXPECT_EQ(names.size(), list.size()) << "names are unique";
    EXPECT_EQ(models.size(), list.size()) << "every aircraft has its own model";
}

// Positions are fixed numbers in other code, and saved purchases are stored by position too.
// Inserting or reordering entries in the file would therefore change which aircraft those numbers
// mean.
TEST(AircraftList, ThePositionsTheGameReliesOnHoldTheRightAircraft) {
    const auto& list = List();
    ASSERT_GE(list.size(), 17u);
    // The starter is free and owned.
    EXPECT_FALSE(list[0].isLocked);
    EXPECT_EQ(list[0].Coins, 0);
    EXPECT_TRUE(list[0].isSPL);
    // Training always flies 4: a small passenger plane that also suits single-piston land work.
    EXPECT_TRUE(list[4].isPassenger);
    EXPECT_TRUE(list[4].isSPL);
    EXPECT_EQ(list[4].engine, EngineKind::Prop);
    EXPECT_LE(list[4].Seats, 20.f);
    // The failure screen recommends these by category.
    EXPECT_TRUE(list[9].isSWL);
    EXPECT_EQ(list[9].surface, Surface::Sea);
    EXPECT_TRUE(list[11].isStunt);
    EXPECT_TRUE(list[15].isCargo);
    EXPECT_TRUE(list[15].hasLoadingBay);
    EXPECT_TRUE(list[16].isFighter);
    EXPECT_EQ(list[16].engine, EngineKind::Jet);
}

TEST(AircraftList, EveryMissionCategoryHasAnAircraft) {
    const auto& list = List();
    for (const auto& m : contrail::MissionContainer::DefaultCatalogue()) {
        // One shared category is enough: a stunt mission is met by aircraft 11, for example. A
        // mission with no category at all would fail here.
        bool suits = false;
        for (const auto& a : list)
            suits = suits || (m.m_SinglePistonLand && a.isSPL) || (m.m_Stunt && a.isStunt) ||
                    (m.m_SinglePistonWater && a.isSWL) || (m.m_Passenger && a.isPassenger) ||
                    (m.m_Cargo && a.isCargo) || (m.m_Fighter && a.isFighter);
        EXPECT_TRUE(suits) << m.Name;
    }
    // The cargo list that Mission 25 trims by its third entry ends with the big freighter.
    std::vector<size_t> cargo;
    // Collected in list order, so aircraft 15 is third only while exactly two cargo aircraft stand
    // before it. Adding another one earlier would push it to fourth.
    for (size_t p = 0; p < list.size(); ++p)
        if (list[p].isCargo) cargo.push_back(p);
    ASSERT_GE(cargo.size(), 3u);
    EXPECT_EQ(cargo[2], 15u);
}

TEST(AircraftList, TheGameFindsItsOwnContent) {
    const auto& list = AeroplanesContainer::StaticList();
    ASSERT_EQ(list.size(), List().size());
    // Equal sizes alone could hide a different file, so the name at position 16 is compared as
    // well.
    EXPECT_EQ(list[16].Name, List()[16].Name);
}

TEST(AircraftList, AMalformedListIsRefused) {
    // The refused texts are an empty one, a list without aircraft, a record without a name, and an
    // array where an object with "Aeroplanes" is expected.
    EXPECT_FALSE(AeroplanesContainer::ParseList("").has_value());
    EXPECT_FALSE(AeroplanesContainer::ParseList(R"({"Aeroplanes":[]})").has_value());
    EXPECT_FALSE(
        AeroplanesContainer::ParseList(R"({"Aeroplanes":[{"Type":"no name"}]})").has_value());
    EXPECT_FALSE(AeroplanesContainer::ParseList(R"([{"Name":"x"}])").has_value());
    // Name is the one field a record cannot lack. The others may be left out and take defaults,
    // such as isLocked being false.
    auto one = AeroplanesContainer::ParseList(
        R"({"Aeroplanes":[{"Name":"x","engine":"jet","m_CameraPosition":[1,2,3]}]})");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ((*one)[0].Name_ch, "x") << "a missing Chinese name falls back to the English one";
    EXPECT_EQ((*one)[0].engine, EngineKind::Jet);
    EXPECT_EQ((*one)[0].m_CameraPosition, (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE((*one)[0].isLocked);
}

}  // namespace
