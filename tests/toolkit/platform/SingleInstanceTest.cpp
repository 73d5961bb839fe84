// One program per user: a later start reaches the first through its local
// socket and asks it to show itself; a socket left by a crashed run is taken
// over; another user's socket, or a socket served by another user's program,
// is never used.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstring>
#include <thread>

#include "hwi/DeviceLock.h"
#include "platform/SingleInstance.h"

namespace talvane68 {
namespace {

// A user that is not us, for the sockets of another user.
constexpr uid_t kOtherUser = 65534;

// A listening Unix socket at path, made here (not through Qt).
int listenAt(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ADD_FAILURE() << "cannot listen at " << path.toStdString();
    }
    return fd;
}

// Whether anybody connected to a listening socket made by listenAt.
bool anyoneConnected(int fd) {
    const int client = ::accept(fd, nullptr, nullptr);
    if (client >= 0) {
        ::close(client);
        return true;
    }
    return false;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    }

    // A later start in a thread of its own, while this one serves from its
    // event loop.
    SingleInstance::Role laterStart(QString* problem = nullptr) {
        std::atomic<bool> done{false};
        SingleInstance::Role role = SingleInstance::Role::Alone;
        std::thread later([&] {
            SingleInstance second(folder.path());
            role = second.start();
            if (problem != nullptr) {
                *problem = second.problem();
            }
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        later.join();
        return role;
    }

    QTemporaryDir folder;
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheFirstToShowItself) {
    SingleInstance first(folder.path());
    int shown = 0;
    first.setShowRequested([&] { ++shown; });
    ASSERT_EQ(first.start(), SingleInstance::Role::First) << first.problem().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(first.socketPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";

    EXPECT_EQ(laterStart(), SingleInstance::Role::Second);
    EXPECT_EQ(laterStart(), SingleInstance::Role::Second);
    EXPECT_EQ(shown, 2);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedRunIsTakenOver) {
    // What a killed run leaves: the socket file, nobody listening, its lock free.
    SingleInstance probe(folder.path());
    ::close(listenAt(probe.socketPath()));
    ASSERT_TRUE(isSocketOfOurs(probe.socketPath()));

    SingleInstance first(folder.path());
    int shown = 0;
    first.setShowRequested([&] { ++shown; });
    ASSERT_EQ(first.start(), SingleInstance::Role::First) << first.problem().toStdString();
    EXPECT_EQ(laterStart(), SingleInstance::Role::Second);
    EXPECT_EQ(shown, 1);
}

TEST_F(SingleInstanceTest, AnotherUsersSocketIsNeverUsed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making another user's socket needs root (CI runs as root)";
    }
    SingleInstance paths(folder.path());
    const QString socket = paths.socketPath();
    const QByteArray encoded = QFile::encodeName(socket);

    // The socket file belongs to another user, whoever listens on it; with
    // the lock free and with it held by a running program.
    const int listening = listenAt(socket);
    ASSERT_EQ(::chown(encoded.constData(), kOtherUser, kOtherUser), 0);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "lock held" : "lock free");
        std::unique_ptr<DeviceLock> running;
        if (held) {
            running = std::make_unique<DeviceLock>(DeviceLock::File{
                folder.path().toStdString(), QFileInfo(paths.lockPath()).fileName().toStdString()});
            ASSERT_TRUE(running->held());
        }
        SingleInstance start(folder.path());
        EXPECT_EQ(start.start(), SingleInstance::Role::Alone);
        EXPECT_FALSE(start.problem().isEmpty());
        EXPECT_FALSE(anyoneConnected(listening));
        EXPECT_TRUE(QFileInfo::exists(socket)) << "it is not ours to remove";
    }
    ::close(listening);
    ::unlink(encoded.constData());

    // A socket file of ours served by another user's program: connected to
    // (the owner only shows after), but never asked anything.
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QString theirs = shared.filePath(QStringLiteral("s"));
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here on.
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) {
            ::_exit(2);
        }
        const int fd = listenAt(theirs);
        ::fcntl(fd, F_SETFL, 0);
        const int client = ::accept(fd, nullptr, nullptr);
        char buffer[16];
        const ssize_t got = client >= 0 ? ::read(client, buffer, sizeof buffer) : -1;
        const char received = got > 0 ? 'y' : 'n';
        (void)!::write(report[1], &received, 1);
        ::_exit(0);
    }
    ::close(report[1]);
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(theirs) && timer.elapsed() < 5000) {
        QThread::msleep(10);
    }
    ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), encoded.constData()), 0);
    ASSERT_EQ(::lchown(encoded.constData(), ::geteuid(), ::getegid()), 0);
    ASSERT_TRUE(isSocketOfOurs(socket));
    {
        DeviceLock running(DeviceLock::File{folder.path().toStdString(),
                                            QFileInfo(paths.lockPath()).fileName().toStdString()});
        QString problem;
        EXPECT_EQ(laterStart(&problem), SingleInstance::Role::Alone);
        EXPECT_TRUE(problem.contains(QStringLiteral("another user's program"))) << problem.toStdString();
    }
    char received = '?';
    EXPECT_EQ(::read(report[0], &received, 1), 1);
    EXPECT_EQ(received, 'n') << "the request went to another user's program";
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace
}  // namespace talvane68
