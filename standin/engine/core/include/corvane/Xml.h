#pragma once

#include <memory>
#include <vector>

#include "corvane/Array.h"
#include "corvane/String.h"

class TiXmlDocument;
class TiXmlElement;

namespace Corvane {

/// An element of an `FXmlFile`. It lives until it is deleted or its file is closed.
class QXCORE_API FXmlNode {
 public:
  explicit FXmlNode(TiXmlElement& element);
  FXmlNode(const FXmlNode&) = delete;
  FXmlNode& operator=(const FXmlNode&) = delete;

  FString GetName() const;

  /// Gives 0 and leaves `value` as it was when there is no such attribute.
  int GetAttribute(const FString& name, FString& value) const;
  /// The attribute's text; empty when there is none.
  FString GetAttribute(const FString& name) const;
  void SetAttribute(const FString& name, const FString& value);

  /// The first child element of that name, or null.
  FXmlNode* FindFirstChild(const FString& name) const;
  TArray<FXmlNode*> GetAllChilds() const;
  FXmlNode* AddChild(const FString& name);
  /// Does nothing when `child` is not a child of this element.
  void DeleteChild(FXmlNode* child);

 private:
  TiXmlElement& element_;
  std::vector<std::unique_ptr<FXmlNode>> children_;
};

/// An XML file in UTF-8. Paths may have either kind of slash.
class QXCORE_API FXmlFile {
 public:
  FXmlFile();
  ~FXmlFile();

  /// Gives 0, with a log line, when the file is missing or malformed. Either way `path` becomes
  /// the one that `Save` writes to.
  int Load(const FString& path);

  /// Null while nothing is loaded or created.
  FXmlNode* RootNode() const { return root_.get(); }

  /// Replaces the content with one empty root element.
  FXmlNode* CreateRootNode(const FString& name);

  /// Writes as `FFileManager::SaveFile` does. Gives 0 on failure, or when there is no content.
  int Save() const;

  /// Drops the content, saved or not.
  void Close();

 private:
  FString path_;
  std::unique_ptr<TiXmlDocument> document_;
  std::unique_ptr<FXmlNode> root_;
};

}  // namespace Corvane
