// Texts sealed with the game's private key come back through the built-in public key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PublicKeyDecipher.h"

namespace dino::test {
namespace {

// Blocks sealed with the private half of the built-in key (raw, no padding) by a separate
// tool; each holds leading zeros and then the text named.
const char* const kHello =
    "2f938330624d67c26321c326d50993aa3b52efffabe5924e132e628036d075d1b8d625152bb6a4727e005c74897591c7"
    "26a609f8765171224ff36bc097e28d1c51a3353b68dc53a7da26dae5b0f84a12082d9f42d5ae366eb051e9943c821fb4"
    "91fadc42c20a39f4469b298e110b1c6b3b10028ff00a0229ec0b1b56af5b64896e88a53ceb1c43b3c8451595361c93ff"
    "5e1d4426a4fe105ff9ce28145e77b21899cfa70c62fbe99c4834e5e7b1746fe882bc32b0deb67e61c4eca8dc7110f55a"
    "a138eb73f16e945f2fe8367841aa89441c1455a7873f818c09e50389e07b3b806abae39c7ceffb8848baf9c9323b9c3e"
    "d2ad75f91b751643016d0e02c94b976c";

// Opens to bracketed text that mixes three-byte and one-byte UTF-8 characters, used both whole and
// trimmed.
const char* const kDino =
    "7631f35118f0be161a5f966af2b0fd6b0fe0a878b4789c1ed98c0b3e8c4904d46d14e58c7a84c8bf35bc6070a5a492e7"
    "7f0e16d105e64f1e3884c718215321476cd068273a5195f7814bb72b47f86358a216fcde36cbfa1b47323cae68e9dd43"
    "5d2bcec125831e8784bc303cd080baff8cc3a2ed4586c83e2a1f04dadc41645722b5cb8cf8f59b39730970c2ae111c02"
    "2dd720cbb79a2fbd221c40dce9269f2f3097a6a515a5b471c7b4b77a2bfbaddc70f64e011863d53a95522fe6789456d1"
    "40adb6288cb3b18f2abd0315eeb5783de45739ac4a3e7ce9008e78176ad42a4a46a42372039a25df2f15aebf64f5c6b2"
    "0e15eaa1ed2a885371f4252e3fc87c01";

// Opens to " bump!" with its leading blank, so that joining it after kHello shows both the order
// of the blocks and that nothing is put between them.
const char* const kSecond =
    "797b416b0f1acf707c7c9fd29a57b2f3ac369d26fc6b9cc52bdda323bb499e7ed6444f06a9dafee4803f813fe05afdbd"
    "6153eeb2ad992289bd67eaf8099130b945bc46dfde72c6c6786ef6bb284a9d813f2439a954c22da04bca0a13f26dd641"
    "27fe61aa339553bca6b8c8c3e82f59675a93d0b4275720e2c6f10056b1bb80e609846c82429d4cbe4e50821c436558f5"
    "f1e0287d80812b7d1a07ed10347b9d655dbf007ff812714e2b71f1c2207dc74edad647637f5e37a75a68c773158887f0"
    "efd1688b93e5dd313966ab32f19afb2193937c7370ebc7cb9d056538865e0679e5d90d6c71e68227d25855c789826395"
    "6e4419028924c32e1b61ff8967492428";

// Opens to bytes that are not valid UTF-8 between "ok" and "(".
const char* const kBad =
    "56a247a3ddba7dfa462bd3662b9ca43643a8895724ac3e35d38f48dbe5d81b08260de3ce3de90684739a9ee683ef04ae"
    "1c31fe2100fb47d61033f096293cbb03f2c10c68bd8a3668d5396c3ce4a7f4c54dbb50c1cbfac1d0124d5442898d015d"
    "82194997c9c90938aac8dab66c568eb35dec654ccb26a9579154f59d4dfd6c14f6b4275d9a9546633d2da7274527dc8c"
    "39c49d28c269ec0c9f641d0970ce6b353b1fc01cb27eb4f7f2153f127d9aadef9a374eebe164edaf7d8ed4ed05218d59"
    "2a2b4e1167a1402a279c05c94644912b753b281bbc2089564e15d41d01ddd9b2fe3316360d3c74c62a0be53b09c5c5e7"
    "13985e71d45f251fdf3d2b4ab608ffea";

// Zero raised to any power stays zero, so this block opens to nothing but zero bytes and therefore
// to no text.
const char* const kZero =
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000";

// Opens to a text of one character, the smallest that trimming can act on.
const char* const kSingle =
    "86ba8b7a42a6fd50f356c022b129224216430718a6d55f41b5b364e9bd4d82512ac8b7868b672cdd985fa10e21126bda"
    "d13c6080969afaae44234b152de5b3434ed17b142a7783db00b5d970ad3116cf8636327e298dbdec19e371d8f9dcc4aa"
    "55301d65e1b66e4fbbaba475419cdaad4d171c67afc7658e1a743c5e173ba211663de81b02f0068a3928ed6f0a89ab88"
    "c1edffbafadd0fb8c1203ada33b44911cc420c3f8dda08742cc200c798799688648cffff8d7bf7f756a10d9774bab3c7"
    "6157dd05b1eaf3c8036c14a7d4170f1c43d7ce2bc7c51c180e983467d49dc377f65223ed73d73fb8abf7def52b217ec9"
    "b6827dd9d6b3b7ca6c508a6360269497";

// As a number this is larger than the modulus yet still fits in 256 bytes. It opens to the same
// text as kHello, because the arithmetic reduces it first.
const char* const kWrapped =
    "f5d9046a9708c4d9298b2f363ed250174069d5a7b229c7e1e13012e6531af7e514b2434ed751dbb475ec7ca2716213cf"
    "13379d8221d6e8b30404cc494a29cf2c81ae604c249dd2f93d1f24a1206d127b6d25dfb5db58f96398399c636dc5b150"
    "6a67db6bc5b70534ba38eabe3c07671906718ff7f0f31b52bae82fed474107ed7de0f92619ac789f7f8027e181b7548b"
    "3774c1da6a973fe6a9abf704d76f14a77f1a23c5f5a4f60f3560f758ed4b057e47bd7e1599c79acd519a662901ec4824"
    "9b35a96cbae3eb456d37f95761123dd54b51f807431c858fb2b92bfe679133fa781194928f78759da023dbae336a2b50"
    "f0ac7b7d4e61be4ed97697bdb474c9dd";

// Turns each pair of digits into one byte, so "2f93" becomes 0x2f, 0x93. The bound i + 1 leaves
// out a last digit without a partner. The 512 digits of a constant above give 256 bytes, one block
// for a 2048-bit key.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Appends the blocks in the order given, with no separator: two of them make 512 bytes.
std::vector<uint8_t> Join(std::initializer_list<const char*> blocks) {
  std::vector<uint8_t> out;
  for (const char* b : blocks) {
    auto bytes = Hex(b);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

TEST(PublicKeyDecipherTest, TheBuiltInKeyHasTheBlobLayout) {
  EXPECT_EQ(PublicKeyDecipher::Exponent(), 65537u);
  // The modulus comes back with its most significant byte first, the reverse of the blob. Its last
  // byte, m[255], is therefore the first one after the 20-byte header, and the top bit of m[0]
  // shows that no leading bits are lost.
  auto m = PublicKeyDecipher::Modulus();
  EXPECT_GE(m[0], 0x80) << "a full 2048-bit modulus";
  EXPECT_EQ(m[255], PublicKeyDecipher::keyBlob[20]) << "stored little-endian after the header";
  EXPECT_EQ(m[255] & 1, 1) << "odd, as an RSA modulus is";
}

TEST(PublicKeyDecipherTest, OpensSealedBlocks) {
  // With trim set, the first and the last character of the opened text are dropped, so "[x]"
  // becomes "x". The string in what only labels a failure.
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    bool trim;
    std::string text;
  };
  const std::string dino = "[恐龙 Dino]";
  std::vector<uint8_t> withTail = Hex(kHello);
  // 256 + 100 bytes hold one whole block; the other 100 must neither add text nor cause an error.
  withTail.insert(withTail.end(), 100, 0x5a);  // a partial block
  // One byte short of a block, so there is nothing to open and the result is empty.
  std::vector<uint8_t> shortData(255, 1);
  // Trimming has to cope with texts of one and of no characters, where there is no separate first
  // and last to remove. In the malformed case, EF BF BD is the UTF-8 form of the replacement
  // character U+FFFD, expected twice between "ok" and "(".
  const Case cases[] = {
      {"one block", Hex(kHello), false, "hello"},
      {"UTF-8 text", Hex(kDino), false, dino},
      {"blocks in order", Join({kHello, kSecond}), false, "hello bump!"},
      {"a partial last block is ignored", withTail, false, "hello"},
      {"shorter than a block", shortData, false, ""},
      {"trimmed by characters", Hex(kDino), true, "恐龙 Dino"},
      {"trimming one character leaves nothing", Hex(kSingle), true, ""},
      {"trimming nothing leaves nothing", Hex(kZero), true, ""},
      {"a block above the modulus is taken modulo it", Hex(kWrapped), false, "hello"},
      {"malformed UTF-8 becomes replacement characters", Hex(kBad), false, "ok\xEF\xBF\xBD\xEF\xBF\xBD("},
  };
  for (const Case& c : cases) {
    // Adds the label to any failure message, since all cases share one assertion.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PublicKeyDecipher::Decipher(c.data, c.trim), c.text);
  }
}

TEST(PublicKeyDecipherTest, DecodeTextSkipsOnlyTheLeadingZeros) {
  // Zeros in front are the unused high bytes of an opened block and are dropped, but a zero after
  // the first text byte is kept: 0, h, 0, i gives three bytes. The length 3 is spelled out because
  // a plain literal would end at the inner zero.
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {{}, ""}, {{0, 0, 0}, ""}, {{0, 'h', 0, 'i'}, std::string("h\0i", 3)}, {{'a'}, "a"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(PublicKeyDecipher::DecodeText(bytes), text);
}

}  // namespace
}  // namespace dino::test
