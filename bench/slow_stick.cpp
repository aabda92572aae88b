// A slow USB stick for benchmarks: a view of a folder over FUSE that answers one request at a
// time, each read after a fixed latency plus the time its bytes take at a fixed rate (by default
// 2 ms and 20 MiB/s). Mounted afresh for each run, nothing of it is in the page cache yet. Read-only
// unless --flush-ms is given: then it may be written, and each flush (fsync, of a file or a
// folder) takes that long, as a stick's does. At its unmount it writes the read requests and the
// bytes it served to the file named by --stats.
// Usage: slow_stick <folder> <mount point> [--latency-ms=2] [--mib-per-s=20] [--flush-ms=N]
//                   [--stats=FILE]
#define FUSE_USE_VERSION 35
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

struct Stick {
    const char* source;
    int latency_ms;
    int mib_per_s;
    int flush_ms;  // below 0: read-only
    const char* stats;
    unsigned long long requests, bytes;
};
static Stick stick = {nullptr, 2, 20, -1, nullptr, 0, 0};

static const struct fuse_opt options[] = {
    {"--latency-ms=%d", offsetof(Stick, latency_ms), 0},
    {"--mib-per-s=%d", offsetof(Stick, mib_per_s), 0},
    {"--flush-ms=%d", offsetof(Stick, flush_ms), 0},
    {"--stats=%s", offsetof(Stick, stats), 0},
    FUSE_OPT_END,
};

// The path inside the source folder.
static void inside(char* out, size_t size, const char* path) {
    snprintf(out, size, "%s%s", stick.source, path);
}

static void pause_for(double seconds) {
    struct timespec pause = {static_cast<time_t>(seconds),
                             static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

static void wait_for(size_t bytes) {
    pause_for(stick.latency_ms / 1000.0 + static_cast<double>(bytes) / (stick.mib_per_s * 1048576.0));
}

static bool writable() { return stick.flush_ms >= 0; }

static int stick_getattr(const char* path, struct stat* info, struct fuse_file_info* file) {
    static_cast<void>(file);
    char full[4096];
    inside(full, sizeof full, path);
    return lstat(full, info) == 0 ? 0 : -errno;
}

static int stick_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info* file, enum fuse_readdir_flags flags) {
    static_cast<void>(offset), static_cast<void>(file), static_cast<void>(flags);
    char full[4096];
    inside(full, sizeof full, path);
    DIR* folder = opendir(full);
    if (!folder) return -errno;
    wait_for(0);
    for (struct dirent* entry; (entry = readdir(folder));)
        fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    closedir(folder);
    return 0;
}

static int stick_open(const char* path, struct fuse_file_info* file) {
    char full[4096];
    inside(full, sizeof full, path);
    if ((file->flags & O_ACCMODE) != O_RDONLY && !writable()) return -EROFS;
    const int fd = open(full, file->flags & ~O_CREAT);
    if (fd < 0) return -errno;
    file->fh = static_cast<std::uint64_t>(fd);
    file->keep_cache = 0;
    return 0;
}

static int stick_read(const char* path, char* buffer, size_t size, off_t offset,
                      struct fuse_file_info* file) {
    static_cast<void>(path);
    const ssize_t got = pread(static_cast<int>(file->fh), buffer, size, offset);
    if (got < 0) return -errno;
    wait_for(static_cast<size_t>(got));
    ++stick.requests;
    stick.bytes += static_cast<unsigned long long>(got);
    return static_cast<int>(got);
}

// What a written stick does besides reads: each call passed on to the folder, a flush delayed.
static int stick_create(const char* path, mode_t mode, struct fuse_file_info* file) {
    char full[4096];
    inside(full, sizeof full, path);
    const int fd = open(full, file->flags, mode);
    if (fd < 0) return -errno;
    file->fh = static_cast<std::uint64_t>(fd);
    return 0;
}

static int stick_write(const char* path, const char* buffer, size_t size, off_t offset,
                       struct fuse_file_info* file) {
    static_cast<void>(path);
    const ssize_t put = pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return put < 0 ? -errno : static_cast<int>(put);
}

static int stick_truncate(const char* path, off_t length, struct fuse_file_info* file) {
    char full[4096];
    inside(full, sizeof full, path);
    const int result = file ? ftruncate(static_cast<int>(file->fh), length) : truncate(full, length);
    return result == 0 ? 0 : -errno;
}

static int stick_fsync(const char* path, int data_only, struct fuse_file_info* file) {
    static_cast<void>(path), static_cast<void>(data_only), static_cast<void>(file);
    pause_for(stick.flush_ms / 1000.0);
    return 0;
}

static int stick_rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0) return -EINVAL;
    char full_from[4096], full_to[4096];
    inside(full_from, sizeof full_from, from);
    inside(full_to, sizeof full_to, to);
    return rename(full_from, full_to) == 0 ? 0 : -errno;
}

static int stick_unlink(const char* path) {
    char full[4096];
    inside(full, sizeof full, path);
    return unlink(full) == 0 ? 0 : -errno;
}

static int stick_chmod(const char* path, mode_t mode, struct fuse_file_info* file) {
    char full[4096];
    inside(full, sizeof full, path);
    const int result = file ? fchmod(static_cast<int>(file->fh), mode) : chmod(full, mode);
    return result == 0 ? 0 : -errno;
}

static int stick_utimens(const char* path, const struct timespec times[2], struct fuse_file_info* file) {
    char full[4096];
    inside(full, sizeof full, path);
    const int result =
        file ? futimens(static_cast<int>(file->fh), times) : utimensat(AT_FDCWD, full, times, 0);
    return result == 0 ? 0 : -errno;
}

static int stick_release(const char* path, struct fuse_file_info* file) {
    static_cast<void>(path);
    close(static_cast<int>(file->fh));
    return 0;
}

static void stick_destroy(void* data) {
    static_cast<void>(data);
    FILE* out = stick.stats ? fopen(stick.stats, "w") : nullptr;
    if (!out) return;
    fprintf(out, "%llu %llu\n", stick.requests, stick.bytes);
    fclose(out);
}

static struct fuse_operations operations_for_the_stick() {
    fuse_operations ops = {};
    ops.getattr = stick_getattr;
    ops.open = stick_open;
    ops.read = stick_read;
    ops.release = stick_release;
    ops.readdir = stick_readdir;
    ops.destroy = stick_destroy;
    if (writable()) {
        ops.create = stick_create;
        ops.write = stick_write;
        ops.truncate = stick_truncate;
        ops.fsync = stick_fsync;
        ops.fsyncdir = stick_fsync;
        ops.rename = stick_rename;
        ops.unlink = stick_unlink;
        ops.chmod = stick_chmod;
        ops.utimens = stick_utimens;
    }
    return ops;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr,
                "usage: %s <folder> <mount point> [--latency-ms=2] [--mib-per-s=20] [--flush-ms=N] "
                "[--stats=FILE]\n",
                argv[0]);
        return 2;
    }
    stick.source = realpath(argv[1], nullptr);
    if (!stick.source) {
        perror(argv[1]);
        return 2;
    }
    // The folder is ours to read; the rest are FUSE's arguments: one thread, in the foreground.
    argv[1] = argv[0];
    struct fuse_args args = FUSE_ARGS_INIT(argc - 1, argv + 1);
    if (fuse_opt_parse(&args, &stick, options, nullptr) != 0) return 2;
    fuse_opt_add_arg(&args, "-s");
    fuse_opt_add_arg(&args, "-f");
    fuse_opt_add_arg(&args, writable() ? "-odefault_permissions" : "-oro,default_permissions");
    const struct fuse_operations operations = operations_for_the_stick();
    return fuse_main(args.argc, args.argv, &operations, nullptr);
}
