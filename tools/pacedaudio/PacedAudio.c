/* An ALSA output that plays nothing, in real time: it takes the samples written to it at the pace of its sample
   rate and discards them. A machine without a sound card (a test under Xvfb) gets an audio device whose callbacks
   come as often as a real one's, so that a standalone app plays there as it would at a desk.

   In ~/.asoundrc:
       pcm_type.vexmor_paced { lib "/path/to/libasound_module_pcm_vexmor_paced.so" }
       pcm.!default { type vexmor_paced }
*/
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

typedef struct
{
    snd_pcm_ioplug_t io;
    int timer; /* ticks once a period while running: what a writer waits on */
    struct timespec started;
    uint64_t written; /* frames taken since the stream was prepared */
} Paced;

static uint64_t framesSince(const Paced* p)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double seconds =
        (double) (now.tv_sec - p->started.tv_sec) + 1e-9 * (double) (now.tv_nsec - p->started.tv_nsec);
    return (uint64_t) (seconds * (double) p->io.rate);
}

static int pacedPrepare(snd_pcm_ioplug_t* io)
{
    ((Paced*) io->private_data)->written = 0;
    return 0;
}

static int pacedStart(snd_pcm_ioplug_t* io)
{
    Paced* p = io->private_data;
    clock_gettime(CLOCK_MONOTONIC, &p->started);
    const long long periodNs = (long long) io->period_size * 1000000000LL / io->rate;
    struct itimerspec tick = { { periodNs / 1000000000LL, periodNs % 1000000000LL },
                               { periodNs / 1000000000LL, periodNs % 1000000000LL } };
    return timerfd_settime(p->timer, 0, &tick, NULL) == 0 ? 0 : -errno;
}

static int pacedStop(snd_pcm_ioplug_t* io)
{
    Paced* p = io->private_data;
    struct itimerspec off = { { 0, 0 }, { 0, 0 } };
    timerfd_settime(p->timer, 0, &off, NULL);
    return 0;
}

/* What the clock has played since the start, never more than was written; unwrapped (the plug-in wraps at the
   boundary), so that a writer that was held up a whole buffer long still sees the time pass. */
static snd_pcm_sframes_t pacedPointer(snd_pcm_ioplug_t* io)
{
    Paced* p = io->private_data;
    if (io->state != SND_PCM_STATE_RUNNING)
        return (snd_pcm_sframes_t) io->hw_ptr;
    const uint64_t played = framesSince(p);
    return (snd_pcm_sframes_t) (played < p->written ? played : p->written);
}

static snd_pcm_sframes_t pacedTransfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                                       snd_pcm_uframes_t offset, snd_pcm_uframes_t size)
{
    (void) areas;
    (void) offset;
    ((Paced*) io->private_data)->written += size;
    return (snd_pcm_sframes_t) size;
}

static int pacedPollRevents(snd_pcm_ioplug_t* io, struct pollfd* pfd, unsigned int nfds, unsigned short* revents)
{
    Paced* p = io->private_data;
    uint64_t ticks;
    if (nfds == 1 && (pfd[0].revents & POLLIN) != 0 && read(p->timer, &ticks, sizeof ticks) < 0 && errno != EAGAIN)
        return -errno;
    *revents = (pfd[0].revents & POLLIN) != 0 ? POLLOUT : 0;
    return 0;
}

static int pacedClose(snd_pcm_ioplug_t* io)
{
    Paced* p = io->private_data;
    close(p->timer);
    free(p);
    return 0;
}

static const snd_pcm_ioplug_callback_t callbacks = {
    .start = pacedStart,
    .prepare = pacedPrepare,
    .stop = pacedStop,
    .pointer = pacedPointer,
    .transfer = pacedTransfer,
    .close = pacedClose,
    .poll_revents = pacedPollRevents,
};

SND_PCM_PLUGIN_DEFINE_FUNC(vexmor_paced)
{
    (void) root;
    (void) conf;
    /* Output only: nothing to record from. */
    if (stream != SND_PCM_STREAM_PLAYBACK)
        return -ENODEV;

    Paced* p = calloc(1, sizeof *p);
    if (p == NULL)
        return -ENOMEM;
    p->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (p->timer < 0)
    {
        free(p);
        return -errno;
    }
    p->io.version = SND_PCM_IOPLUG_VERSION;
    p->io.name = "Vexmor paced silence";
    p->io.callback = &callbacks;
    p->io.private_data = p;
    p->io.poll_fd = p->timer;
    p->io.poll_events = POLLIN;
    p->io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA;
    int err = snd_pcm_ioplug_create(&p->io, name, stream, mode);
    if (err < 0)
    {
        close(p->timer);
        free(p);
        return err;
    }

    static const unsigned int accesses[] = { SND_PCM_ACCESS_RW_INTERLEAVED, SND_PCM_ACCESS_RW_NONINTERLEAVED };
    static const unsigned int formats[] = { SND_PCM_FORMAT_FLOAT_LE, SND_PCM_FORMAT_S32_LE, SND_PCM_FORMAT_S16_LE };
    if ((err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_ACCESS, 2, accesses)) < 0 ||
        (err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_FORMAT, 3, formats)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 32)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_RATE, 8000, 192000)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 1 << 20)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0)
    {
        snd_pcm_ioplug_delete(&p->io);
        return err;
    }
    *pcmp = p->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(vexmor_paced);
