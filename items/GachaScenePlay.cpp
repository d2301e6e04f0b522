// The gacha scene's play: the answer to the machines, the staging of the reveal and its OK.

#include "items/GachaScene.h"

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "core/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "items/GachaSceneCallback.h"
#include "items/GachaSprite.h"
#include "items/MyPageView.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {


constexpr engine::Color3B kTopItemPanel{253, 204, 86};
constexpr engine::Color3B kItemPanel{44, 62, 80};
constexpr float kSlideSeconds = 0.5f;

}  // namespace

// [SECTION] The machines' questions

void GachaScene::didPullMax(GachaSprite* machine) {
    if (machine && machine->canPlay) hideTitleAndNavigation();
}

GameItem GachaScene::itemToPop(GachaSprite* machine) {
    isPlaying_ = true;
    if (machine == rareGachaSprite) {
        playedGachaType = GachaTypeRare;
        // The free first rare play is only marked used when the play is committed (at OK, with the
        // item and the charge): a play left before that must not spend it.
        const bool firstRare =
            !engine::SettingsStore::getInstance().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, false);
        wonItem = firstRare ? GameItem::itemForType(GameItemTypeReplaceAllBlocks)
                            : GameItem::randomItem(GameItemRarityRare);
    } else {
        playedGachaType = GachaTypeNormal;
        wonItem = GameItem::randomItem(GameItemRarityNormal);
    }
    return wonItem;
}

void GachaScene::didPopOutBall(GachaSprite* machine) {
    const GachaType type = machine == rareGachaSprite ? GachaTypeRare : GachaTypeNormal;
    if (GachaPrice::canAfford(type, goldCount, silverCount)) {
        showWhiteFlash();
    } else {
        showNotEnoughCoins(type);
    }
}

// [SECTION] Staging

void GachaScene::showNotEnoughCoins(GachaType type) {
    const std::string message =
        GachaPrice::isRare(type)
            ? Format::localized("You lack %d coins to try rare gacha.", GachaPrice::kRareGold - goldCount)
            : Format::localized("You lack %d coins to try normal gacha.", GachaPrice::kNormalSilver - silverCount);
    AlertLayer* alert =
        AlertLayer::showAlert(tr("NOT ENOUGH COINS"), message, static_cast<AlertLayerDelegate*>(nullptr), this);
    alert->showWithAnimation(true);
}

void GachaScene::hideTitleAndNavigation() {
    using namespace engine;
    for (Node* node : titleNodes) {
        const float away = 2.f * node->getContentSize().height + 100.f;
        node->runAction(MoveBy::create(kSlideSeconds, Vec2(0.f, away)));
    }
    for (Node* node : navigationNodes) {
        const float away = 2.f * node->getContentSize().height + 100.f;
        node->runAction(MoveBy::create(kSlideSeconds, Vec2(0.f, -away)));
    }
    pageView->setEnabled(false);
}

void GachaScene::showWhiteFlash() {
    using namespace engine;
    if (flashLayer) return;
    Director& director = Director::getInstance();
    const Size W_H = director.getVisibleSize();
    const Vec2 O = director.getVisibleOrigin();
    LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 255), W_H.width, W_H.height);
    flash->setAnchorPoint(Vec2(0.5f, 0.5f));
    flash->setPosition(O.x + W_H.width * 0.5f, O.y + W_H.height * 0.5f);
    flash->setOpacity(0);
    addChild(flash, kFlashZOrder);
    flashLayer = flash;
    // The flash is this scene's child: the scene outlives the call.
    flash->runAction(Sequence::create({
        DelayTime::create(kFlashWaitSeconds),
        EaseIn::create(FadeIn::create(1.f), 1.f),
        CallFunc::create([this] { showItemCallback(); }),
        DelayTime::create(1.f),
        EaseOut::create(FadeOut::create(1.f), 1.f),
    }));
}

void GachaScene::showItemCallback() { showItem(playedGachaType); }

void GachaScene::showItem(GachaType) {
    using namespace engine;
    if (revealLayer) return;
    Director& director = Director::getInstance();
    const Size W_H = director.getVisibleSize();
    const Vec2 O = director.getVisibleOrigin();
    const bool top = wonItem.isShownAsRare();

    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200), W_H.width, W_H.height);
    dim->setAnchorPoint(Vec2(0.5f, 0.5f));
    dim->setPosition(O.x + W_H.width * 0.5f, O.y + W_H.height * 0.5f);
    // Nothing under the won item takes a touch until OK.
    Utilities::swallowTouchesAsModal(dim);
    addChild(dim, kRevealZOrder);
    revealLayer = dim;

    const std::string titleText = Format::localized("GOT %s", tr(top ? "RARE ITEM" : "NORMAL ITEM"));
    revealOkButton = Utilities::createButton("OK", top ? "res/fill-button-dark-yellow.png" : "res/fill-button-dark-green.png");
    revealOkButton->setTag(kRevealOkTag);
    // The button is this scene's descendant: the scene outlives every call.
    revealOkButton->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapOkButton(sender, type); });
    MyVBox* panel = Utilities::layoutBox(Utilities::whiteText(titleText, 17.f, kRevealTitleTag),
                                         {Utilities::whiteText(wonItem.stringRepresentation() + ".", 14.f, kRevealMessageTag)},
                                         {revealOkButton});
    // The panel leaves its title untagged; the reveal's is found by its tag.
    if (!panel->getNodes().empty()) panel->getNodes().front()->setTag(kRevealTitleTag);
    panel->setBackGroundColor(top ? kTopItemPanel : kItemPanel);
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size area = dim->getContentSize();
    panel->setPosition(area.width * 0.5f, area.height * 0.5f);
    dim->addChild(panel, 2);

    if (ui::ImageView* rays = ui::ImageView::create("res/rays.png")) {
        rays->setScale9Enabled(true);
        rays->setScale(2.f);
        rays->setAnchorPoint(Vec2(0.5f, 0.5f));
        rays->setPosition(panel->getPosition());
        dim->addChild(rays, 1);
        rays->runAction(RepeatForever::create(RotateBy::create(1.f, 10.f)));
    }
    Utilities::playSoundEffect(top ? "res/raregachaget.mp3" : "res/normalgachaget.mp3");
}

void GachaScene::didTapOkButton(Widget*, TouchEventType type) {
    // One report per play: a second tap before the pop takes effect would store and charge twice.
    if (type != TouchEventType::TouchEventEnded || hasReported_) return;
    hasReported_ = true;
    isPlaying_ = false;
    Utilities::playButtonEffect();
    if (revealOkButton) revealOkButton->setEnabled(false);
    if (delegate) {
        // The delegate pops this scene; nothing of it is touched afterwards.
        delegate->didGetItem(wonItem.type, playedGachaType, this);
        return;
    }
    engine::Director::getInstance().popScene();
}
