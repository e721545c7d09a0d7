#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

// How a child of RunInChild ended, and the text its body gave back.
struct TChildEnd {
    int Signal = 0; // that ended it, or 0
    int ExitCode = -1;
    std::string Text;
};

// Runs Body in a child made by fork, with no signal blocked, and as the user
// nobody where the test runs as root, so that permissions hold; Folder is
// given to nobody first, with all it holds. The signal handlers stay as the test had them: the
// guards that the code under test installed once stay installed. The child
// ends when Body returns, with status 0, unless Body ends it otherwise; an
// exception is Body's text.
inline TChildEnd RunInChild(const std::filesystem::path &Folder, const std::function<std::string()> &Body)
{
    const passwd *Nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (geteuid() == 0) {
        if (!Nobody || chown(Folder.c_str(), Nobody->pw_uid, Nobody->pw_gid) != 0)
            throw std::runtime_error("cannot give the folder to nobody");
        for (const auto &Entry : std::filesystem::recursive_directory_iterator(Folder))
            if (lchown(Entry.path().c_str(), Nobody->pw_uid, Nobody->pw_gid) != 0)
                throw std::runtime_error("cannot give the folder to nobody");
    }
    int Pipe[2];
    if (pipe(Pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t Child = fork();
    if (Child < 0)
        throw std::runtime_error("cannot fork");
    if (Child == 0) {
        close(Pipe[0]);
        sigset_t None;
        sigemptyset(&None);
        sigprocmask(SIG_SETMASK, &None, nullptr);
        if (Nobody && (setgroups(0, nullptr) != 0 || setgid(Nobody->pw_gid) != 0 || setuid(Nobody->pw_uid) != 0))
            _exit(126);
        // An exception must not go on with the tests in the child.
        std::string Text;
        try {
            Text = Body();
        } catch (const std::exception &Failure) {
            Text = std::string("threw: ") + Failure.what();
        }
        if (write(Pipe[1], Text.data(), Text.size()) != static_cast<ssize_t>(Text.size()))
            _exit(125);
        _exit(0);
    }
    close(Pipe[1]);
    TChildEnd End;
    char Buffer[4096];
    for (ssize_t Read; (Read = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        End.Text.append(Buffer, static_cast<std::size_t>(Read));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (WIFSIGNALED(Status))
        End.Signal = WTERMSIG(Status);
    if (WIFEXITED(Status))
        End.ExitCode = WEXITSTATUS(Status);
    return End;
}
