/*
 * Holds an input's bytes either as a read-only private mapping of a nonempty regular file or as a
 * buffer filled by repeated reads. Text returns whichever of the two holds them, and the
 * destructor unmaps the mapping. WriteWhole loops until every byte is out, retrying on EINTR and
 * resuming after partial writes.
 */
#include "WholeFile.h"

#include <cerrno>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

WholeInput::~WholeInput()
{
    if (mapped_)
        munmap(mapped_, mappedLength_);
}

bool WholeInput::Read(int fd)
{
    struct stat info;
    // Empty files, pipes and terminals skip mapping because st_size gives no usable length for
    // them, and a failed mmap falls through to the read loop.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // Populated at once: one pass over the page cache instead of a fault
        // per page when the engine copies the input.
        void* mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                            fd, 0);
        if (mapped != MAP_FAILED) {
            mapped_ = mapped;
            mappedLength_ = size_t(info.st_size);
            return true;
        }
    }
    size_t length = 0;
    for (;;) {
        if (length == data_.size())
            data_.resize(data_.empty() ? 65536 : 2 * data_.size());
        const ssize_t got = ::read(fd, data_.data() + length, data_.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        length += size_t(got);
    }
    data_.resize(length);
    return true;
}

std::string_view WholeInput::Text() const
{
    if (mapped_)
        return {static_cast<const char*>(mapped_), mappedLength_};
    return data_;
}

bool WriteWhole(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        text.remove_prefix(size_t(put));
    }
    return true;
}
