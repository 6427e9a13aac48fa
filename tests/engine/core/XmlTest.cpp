#include "corvane/Xml.h"

#include "Fixtures.h"
#include "support/Peer.h"

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Xml, WritesAndEditsWhatOtherReadersUnderstand) {
  const EngineFolder folder;
  const FString path = platform::fromPath(folder.path()) + L"\\Lobby\\a.xml";
  FXmlFile file;
  ASSERT_FALSE(file.Load(path));
  FXmlNode* root = file.CreateRootNode(L"Root");
  root->AddChild(L"Old");
  root->AddChild(L"Kept")->SetAttribute(L"Text", L"<\"&\u4E2D");
  ASSERT_TRUE(file.Save());

  ASSERT_TRUE(file.Load(path));
  root = file.RootNode();
  FString value = L"before";
  EXPECT_FALSE(root->FindFirstChild(L"Kept")->GetAttribute(L"text", value));
  EXPECT_EQ(value, L"before");
  root->DeleteChild(root->FindFirstChild(L"Old"));
  root->AddChild(L"New");
  ASSERT_TRUE(file.Save());

  auto reader = test::Peer::python("xml_outline.py", {(folder / "Lobby/a.xml").generic_string()});
  EXPECT_EQ(reader.readLine(), "Root(Kept[Text=<\"&\xE4\xB8\xAD] New)");
}

TEST(Xml, NamesTheFileThatFails) {
  const EngineFolder folder;
  LogLines log;
  FXmlFile file;
  for (const char* content : {"", "text", "<Root>", "<Root><A></Root>", "<Root a=\"\xF0"}) {
    EXPECT_FALSE(file.Load(folder.write("bad.xml", content))) << content;
    EXPECT_EQ(file.RootNode(), nullptr);
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("bad.xml")));
  }
  EXPECT_FALSE(file.Load(folder.pathOf("bad.xml/inner.xml")));
  file.CreateRootNode(L"Root");
  EXPECT_FALSE(file.Save());
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("inner.xml"), HasSubstr("inner.xml")));
}

}  // namespace
}  // namespace Corvane
