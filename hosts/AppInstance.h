#pragma once
// One running RoofPlanHost per user and registry. The first start holds a lock
// file and listens on a local socket, both in the user's runtime folder (which
// only that user can enter); a later start asks the running one to bring its
// window to the front and ends.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/Registry.h"

namespace hosts {

class TAppInstance : public QObject {
 public:
  // `folder`: where the lock and the socket lie; `key`: their name.
  TAppInstance(QString folder, QString key);
  ~TAppInstance() override;

  // True when this process is the running instance (or the check cannot be
  // made: the program then starts); false when another instance runs, which
  // has been asked to come to the front.
  bool Claim();
  // A later start asked this instance to come to the front.
  std::function<void()> OnActivate;

  QString SocketPath() const { return folder_ + "/" + key_ + ".socket"; }
  QString LockPath() const { return folder_ + "/" + key_ + ".lock"; }

 private:
  bool AskRunningInstance();
  void Accept();
  QString folder_, key_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// The instance name of RoofPlanHost for the user's registry (a hermetic root
// gives its own instance).
QString HostInstanceKey(const platform::Registry& registry);
// The user's runtime folder; empty when there is none with safe ownership.
QString UserRuntimeFolder();

}  // namespace hosts
