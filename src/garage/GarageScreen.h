#pragma once
// What the plane-selection screen and the browse garage share: the list of aircraft buttons,
// the aircraft on its turntable, the statistics, the lock panel with its two prices, the start
// button, the low-money prompt, the coin and gold read-outs and the garage camera.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplanesContainer;
class GarageAnimationScript;
class GarageSwipeRotation;
struct AeroplaneObject;

class GarageScreen : public engine::Behaviour {
public:
    /// One list button; its first child is the selection frame, its second the shade that
    /// marks an aircraft the mission does not take.
    struct PlaneButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::GameObject> frame, shade, lockIcon;
        engine::Ref<engine::Text> name, type, state;
    };

    // Set when the page is built.
    engine::Ref<AeroplanesContainer> aeroplanesContainer;
    engine::Ref<engine::RectTransform> m_Content;
    std::vector<PlaneButton> buttons;             // in the order of the aircraft list
    std::vector<engine::Ref<engine::GameObject>> recommendedTags;  // one per button
    std::vector<engine::Ref<engine::GameObject>> models;           // garage models, list order
    std::vector<engine::Vector3> modelHomes;                        // where each model rests
    engine::Ref<engine::GameObject> m_LockMode, m_StartButton, m_Shine, lowMoneyPrompt, ownedBadge,
        getCoinsButton;
    engine::Ref<engine::RectTransform> BottomPanels;
    engine::Ref<GarageSwipeRotation> m_SwipeRotation;
    engine::Ref<GarageAnimationScript> carousel;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Text> coinsText, goldText, coinPriceText, goldPriceText, nameText, typeText,
        descriptionText, seatsText, weightText, fuelText, lowMoneyText, topBarAnimText, subtitleText;
    std::array<engine::Ref<engine::Image>, 4> bars;  // engine power, speed, handling, braking
    /// What moves between the wide layout and the tall one of a phone held upright.
    engine::Ref<engine::RectTransform> listPanel, statsPanel, coinsChip, goldChip, keysHint;

    /// Where the hosting menu goes on: back one page, and (plane selection) into the flight.
    std::function<void()> onBack, onStart;
    /// Whether this page answers the keyboard and gamepad itself.
    bool handleKeys = true;

    // Working state.
    std::vector<int> tempList;  // positions of the listed aircraft, in list order
    int planeActiveIndex = -1;
    bool showStartButton = false;

    /// Chooses the aircraft at list position `target`.
    virtual void PlaneClick(int target) = 0;
    /// Buys the shown aircraft with the lock panel's button `target` ("Coins" or "Gold").
    virtual void Buy(const std::string& target) = 0;
    virtual void Back() = 0;
    void ClosePrompt();
    /// Closes the prompt and opens the rewarded-coins offer.
    void OfferCoins();

    /// The aircraft list the screen shows (the container's).
    std::vector<AeroplaneObject>& list();
    AeroplaneObject* selectedAircraft();
    /// The display order of the buttons: list positions from the top.
    const std::vector<int>& displayOrder() const { return order_; }
    bool promptOpen() const;

    void Update() override;
    void OnDisable() override;

    /// The menus' top-bar adjustment: adds to or takes from "GOLD" (diamonds) or "COINS" and
    /// shows the change.
    void updateTopBar(int amount, bool isDiamondtrue, bool reduce);

protected:
    /// Reads the aircraft file afresh and copies its lock states onto the list.
    void ApplyFileLocks();
    /// Takes the scene's camera onto the orbit (keeping its pose to give back), or lets it go.
    void TakeCamera();
    void ReleaseCamera();
    void HideModels();
    void ShowModel(int position);
    void ShowStatistics(int position);
    void ShowStartState();
    void ShowLockPanel(int position);
    /// `offerCoins`: the prompt also offers the rewarded coins.
    void ShowLowMoney(const std::string& text, bool offerCoins = false);
    void DrawTopBar();
    void DrawButtons();
    /// Puts the buttons in `order` from the top of the list.
    void LayOut(const std::vector<int>& order);
    /// Saves aircraft `position` as bought and clears its lock.
    void StoreBought(int position);
    void Click();
    void Deny();
    /// The next or previous button of the display order from the selected one.
    void Step(int direction);
    /// Places the list, the statistics, the chips and the hint for a wide or a tall screen.
    void ApplyLayout(bool portrait);
    bool portraitLayout() const { return layout_ == 1; }
    /// The coins this screen pays with.
    virtual int CoinBalance() const;
    /// What Return / A does on this screen.
    virtual void Primary() = 0;

    std::vector<int> order_;
    float topBarAnimLeft_ = 0.f;
    bool hadPopUp_ = false;
    int layout_ = -1;  // 0 wide, 1 tall, -1 not laid out yet

private:
    struct CameraPose {
        bool held = false;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
        float fieldOfView = 60.f;
        std::vector<engine::Ref<engine::Behaviour>> paused;  // its other movers, switched off
    } pose_;
};

}  // namespace contrail
