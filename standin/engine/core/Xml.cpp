#include "corvane/Xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "corvane/FileManager.h"
#include "corvane/Log.h"
#include "platform/Text.h"

namespace Corvane {
namespace {

std::string Narrow(const FString& text) {
  return platform::toUtf8(text.View());
}

}  // namespace

FXmlNode::FXmlNode(TiXmlElement& element) : element_(element) {
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    children_.push_back(std::make_unique<FXmlNode>(*child));
  }
}

FString FXmlNode::GetName() const {
  return platform::fromUtf8(element_.Value());
}

int FXmlNode::GetAttribute(const FString& name, FString& value) const {
  const char* text = element_.Attribute(Narrow(name).c_str());
  if (text) value = platform::fromUtf8(text);
  return text != nullptr;
}

FString FXmlNode::GetAttribute(const FString& name) const {
  FString value;
  GetAttribute(name, value);
  return value;
}

void FXmlNode::SetAttribute(const FString& name, const FString& value) {
  element_.SetAttribute(Narrow(name), Narrow(value));
}

FXmlNode* FXmlNode::FindFirstChild(const FString& name) const {
  const auto found = std::ranges::find(children_, name, &FXmlNode::GetName);
  return found == children_.end() ? nullptr : found->get();
}

TArray<FXmlNode*> FXmlNode::GetAllChilds() const {
  TArray<FXmlNode*> children;
  for (const auto& child : children_) children.Add(child.get());
  return children;
}

FXmlNode* FXmlNode::AddChild(const FString& name) {
  auto* element = new TiXmlElement(Narrow(name));
  element_.LinkEndChild(element);
  return children_.emplace_back(std::make_unique<FXmlNode>(*element)).get();
}

void FXmlNode::DeleteChild(FXmlNode* child) {
  const auto found = std::ranges::find(children_, child, &std::unique_ptr<FXmlNode>::get);
  if (found == children_.end()) return;
  element_.RemoveChild(&child->element_);
  children_.erase(found);
}

FXmlFile::FXmlFile() = default;
FXmlFile::~FXmlFile() = default;

int FXmlFile::Load(const FString& path) {
  Close();
  path_ = path;
  std::ifstream stream(platform::toPath(path.View()), std::ios::binary);
  if (!stream) {
    appLog(L"Cannot open %s", path);
    return 0;
  }
  std::ostringstream content;
  content << stream.rdbuf();
  // TinyXML steps over the rest of a UTF-8 sequence unseen, also where the text ends inside one.
  content << std::string(4, '\0');
  auto document = std::make_unique<TiXmlDocument>();
  document->Parse(content.view().data(), nullptr, TIXML_ENCODING_UTF8);
  if (document->Error() || !document->RootElement()) {
    appLogError(L"Malformed XML in %s, line %d", path, document->ErrorRow());
    return 0;
  }
  document_ = std::move(document);
  root_ = std::make_unique<FXmlNode>(*document_->RootElement());
  return 1;
}

FXmlNode* FXmlFile::CreateRootNode(const FString& name) {
  document_ = std::make_unique<TiXmlDocument>();
  document_->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  document_->LinkEndChild(new TiXmlElement(Narrow(name)));
  root_ = std::make_unique<FXmlNode>(*document_->RootElement());
  return RootNode();
}

int FXmlFile::Save() const {
  TiXmlPrinter printer;
  return document_ && document_->Accept(&printer) && FFileManager::SaveFile(path_, printer.Str());
}

void FXmlFile::Close() {
  root_.reset();
  document_.reset();
}

}  // namespace Corvane
