#include "KELMain.h"

#include <string>
#include <vector>

#include "Scenery.h"
#include "common/center/SoundCenter.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/core/Trace.h"
#include "rt/display/Artwork.h"
#include "rt/display/MouseEvent.h"

namespace {

using common::center::SoundCenter;
using kelloader::center::KelUpdateCenter;

constexpr double CARD_X = 60;
constexpr double CARD_Y = 96;
constexpr double CARD_W = 600;
constexpr double CARD_H = 270;
// Longer welcome files are cut here (at a character boundary), so that the card stays readable.
constexpr size_t WELCOME_MAX_BYTES = 600;

void drawCard(rt::Graphics& g) {
  g.beginFill(0x15263A, 0.55);
  g.drawRoundRect(CARD_X, CARD_Y, CARD_W, CARD_H, 48);
  g.beginFill(0xFFE07A, 0.9);
  g.drawRect(CARD_X + 150, CARD_Y + 104, CARD_W - 300, 3);
  g.endFill();
}

// The file's text without surrounding blank space, at most WELCOME_MAX_BYTES long; "" when the
// file is absent or unreadable.
std::string welcomeText() {
  try {
    rt::Ref<rt::File> file = KelUpdateCenter::getStorageFileIfExist(KELMain::WELCOME_FILE);
    if (!file->exists()) return "";
    std::vector<uint8_t> bytes = file->readBytes();
    std::string text(bytes.begin(), bytes.end());
    if (text.size() > WELCOME_MAX_BYTES) {
      size_t cut = WELCOME_MAX_BYTES;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      text.resize(cut);
    }
    const char* blank = " \t\r\n";
    size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
  } catch (const rt::Error& e) {
    rt::trace("[KELMain] cannot read", KELMain::WELCOME_FILE, e.message());
    return "";
  }
}

}  // namespace

KELMain::KELMain() {
  setName("KELMain");
  addChild(kelmain::drawScenery());
  addChild(rt::art::shape("card", drawCard));
  auto title = rt::art::text("text_title", {CARD_X, CARD_Y + 26, CARD_W, 76},
                             rt::art::format(56, 0xFFFFFF, true));
  title->setText("游戏已启动");
  addChild(title);
  m_version = rt::art::text("text_version", {CARD_X, CARD_Y + 120, CARD_W, 44},
                            rt::art::format(28, 0xFFE9A8));
  addChild(m_version);
  m_welcome = rt::art::text("text_welcome", {CARD_X + 30, CARD_Y + 170, CARD_W - 60, 92},
                            rt::art::format(26, 0xFFFFFF), true);
  addChild(m_welcome);
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn::weak(this, &KELMain::onAddedToStage));
  addEventListener(rt::MouseEvent::CLICK, rt::Fn::weak(this, &KELMain::onClick));
}

void KELMain::onAddedToStage(rt::Event&) {
  m_version->setText("内容版本：v" + rt::numberToString(KelUpdateCenter::getIns()->version));
  // Plain text: the file is content from the update server, not markup.
  m_welcome->setText(welcomeText());
  rt::trace("KELMain running");
  SoundCenter::getIns()->bgmPlay(MUSIC);
}

void KELMain::onClick(rt::Event&) {
  SoundCenter::getIns()->play(CLICK_SOUND);
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELMain>().base<rt::Sprite>();
}
