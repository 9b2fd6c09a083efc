/* Makes the folder's drive behave, for one program run by hand, as a kind of
 * network drive does, so that the suite's programs can be tried there:
 *
 *   cc -shared -fPIC -o /tmp/network_drive_shim.so tests/platform/network_drive_shim.c -ldl
 *   ZUL_DRIVE=nfs LD_PRELOAD=/tmp/network_drive_shim.so zultool edit ...
 *
 * (A program built with the sanitizers needs ASAN_OPTIONS=verify_asan_link_order=0 too.)
 * ZUL_DRIVE is a list of kinds, joined by commas:
 *   nfs        flock() carried out as a lock of the whole file by fcntl(), as
 *              the NFS client does: an exclusive lock needs the file open for
 *              writing (EBADF otherwise), a shared one open for reading; the
 *              locks are the process's, and any close of the file lets them go
 *   no-locks   flock() refused (ENOLCK; or the error named after '=', as
 *              no-locks=EINVAL, ENOSYS or EOPNOTSUPP; no-locks=EIO makes a
 *              failing drive instead)
 *   no-links   no hard links (link() refused with EPERM) nor a rename that
 *              refuses to replace (renameat2 with RENAME_NOREPLACE refused
 *              with EINVAL)
 * Nothing else is changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static int has(const char *kind) {
  const char *drive = getenv("ZUL_DRIVE");
  if (!drive) return 0;
  const size_t n = strlen(kind);
  for (const char *p = drive; (p = strstr(p, kind)) != NULL; p += n)
    if ((p == drive || p[-1] == ',') && (p[n] == '\0' || p[n] == ',' || p[n] == '=')) return 1;
  return 0;
}

static int lockRefusal(void) {
  const char *drive = getenv("ZUL_DRIVE");
  const char *named = drive ? strstr(drive, "no-locks=") : NULL;
  if (!named) return ENOLCK;
  named += strlen("no-locks=");
  if (strncmp(named, "EINVAL", 6) == 0) return EINVAL;
  if (strncmp(named, "ENOSYS", 6) == 0) return ENOSYS;
  if (strncmp(named, "EOPNOTSUPP", 10) == 0) return EOPNOTSUPP;
  if (strncmp(named, "EIO", 3) == 0) return EIO;
  return ENOLCK;
}

int flock(int fd, int operation) {
  if (has("no-locks")) {
    errno = lockRefusal();
    return -1;
  }
  if (has("nfs")) {
    struct flock whole;
    memset(&whole, 0, sizeof whole);
    whole.l_whence = SEEK_SET;
    const int kind = operation & (LOCK_SH | LOCK_EX | LOCK_UN);
    whole.l_type = kind == LOCK_UN ? F_UNLCK : kind == LOCK_EX ? F_WRLCK : F_RDLCK;
    if (fcntl(fd, (operation & LOCK_NB) ? F_SETLK : F_SETLKW, &whole) == 0) return 0;
    if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
    return -1;
  }
  static int (*real)(int, int);
  if (!real) real = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
  return real(fd, operation);
}

int link(const char *existing, const char *name) {
  if (has("no-links")) {
    errno = EPERM;
    return -1;
  }
  static int (*real)(const char *, const char *);
  if (!real) real = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "link");
  return real(existing, name);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags) {
  if (has("no-links") && (flags & RENAME_NOREPLACE)) {
    errno = EINVAL;
    return -1;
  }
  static int (*real)(int, const char *, int, const char *, unsigned);
  if (!real) real = (int (*)(int, const char *, int, const char *, unsigned))dlsym(RTLD_NEXT, "renameat2");
  return real(fromDir, from, toDir, to, flags);
}
