// The page side of the web host (private/page_bridge.hpp): the canvas, the page's input
// events, the yields to the browser and the speaker's samples into WebAudio. Put before the
// program's own script by the build (--pre-js), so `Module` is the page's.
Module.pcPage = (function () {
  "use strict";
  const inPage = typeof document !== "undefined";
  const page = {
    soundRate: 48000,
    // Test hooks: the polls that found the program waiting for the player (and their count
    // when it last took input), the samples the host handed over and how many of them sound,
    // and whether the program ended.
    idlePolls: 0,
    idlePollsAtInput: 0,
    samplesQueued: 0,
    audibleSamplesQueued: 0,
    audibleSamplesScheduled: 0,
    // For each sound that ends a silence after a click or key: from the latest press,
    // release or key before it (its `timeStamp`) to the page's clock when its first sample
    // is due by the audio context's time, in milliseconds.
    soundDelays_ms: [],
    // The speaker's tones, offs and bells as the host rendered them, oldest first (the latest
    // `tonesKept`): see noteSpeaker. And the times a tune's samples ran out before the next
    // ones came (each a break in its sound).
    tones: [],
    soundBreaks: 0,
    // Each time the sound was woken: the page's clock when it was asked to (`asked_ms`) and
    // when it ran (`running_ms`), the latest `tonesKept`.
    soundWakes: [],
    ended: false,
    muted: false,
  };
  const events = [];
  let wake = null;
  let backing = null;  // the picture at its native size (720 x 400 or 320 x 200)
  let shown = null;    // what the player sees: the picture repeated a whole number of times

  function push(event) {
    events.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // The picture as the window shows it: 4:3, as large as fits, with sharp scaling (each pixel
  // repeated a whole number of times, then the browser's smooth scaling to the fit). Both
  // rules are the host's, asked each time the page lays the picture out; the host is there
  // from the first picture on.
  let hostReady = false;
  function layOut() {
    if (!backing || !shown || !hostReady) return;
    const area = shown.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = Math.floor((area.clientWidth || window.innerWidth) * ratio);
    const roomHeight = Math.floor((area.clientHeight || window.innerHeight) * ratio);
    const fitWidth = Module["_pc_page_picture_width"](roomWidth, roomHeight, backing.width, backing.height);
    const fitHeight = Module["_pc_page_picture_height"](roomWidth, roomHeight, backing.width, backing.height);
    shown.style.width = fitWidth / ratio + "px";
    shown.style.height = fitHeight / ratio + "px";
    const across = Module["_pc_page_prescale_columns"](backing.width, fitWidth);
    const down = Module["_pc_page_prescale_rows"](backing.height, fitHeight);
    if (shown.width !== backing.width * across || shown.height !== backing.height * down) {
      shown.width = backing.width * across;
      shown.height = backing.height * down;
    }
    redraw();
  }
  function redraw() {
    const context = shown.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(backing, 0, 0, shown.width, shown.height);
  }

  page.hasCanvas = function () {
    return inPage && document.getElementById("screen") !== null;
  };

  page.present = function (rgba, width, height) {
    if (!hostReady || backing.width !== width || backing.height !== height) {
      hostReady = true;
      backing.width = width;
      backing.height = height;
      layOut();
    }
    backing.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    redraw();
  };

  page.nextEvent = function () {
    const event = events.shift() || null;
    if (event) page.idlePollsAtInput = page.idlePolls;
    return event;
  };
  // Whether the program has taken every input event and since waits for the player.
  page.settledSinceInput = function () {
    return events.length === 0 && page.idlePolls > page.idlePollsAtInput;
  };

  const channel = inPage ? new MessageChannel() : null;
  const yielded = [];
  if (channel) channel.port1.onmessage = () => yielded.shift()();
  page.yieldOnce = function () {
    return new Promise((resolve) => {
      yielded.push(resolve);
      channel.port2.postMessage(0);
    });
  };
  // Calls `then` once the page's clock reaches `at_ms`, by a timer or by the display's next
  // frame past it, whichever comes first: the browser may hold timers back while a touch is
  // down (until it ends, a tenth of a second and more), and a program waiting on its time
  // then would answer the press only at its release; frames go on meanwhile. A hidden page
  // has no frames, and its timers come late but come. Returns a cancel.
  function atTime(at_ms, then) {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      then();
    };
    const timer = setTimeout(finish, Math.max(0, at_ms - performance.now()));
    const frame = () => {
      if (done) return;
      if (performance.now() >= at_ms) finish();
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    return () => {
      done = true;
      clearTimeout(timer);
    };
  }
  page.waitForInput = function (timeout_ms) {
    if (events.length > 0) return page.yieldOnce();
    if (timeout_ms < 0) page.flushDrive();
    return new Promise((resolve) => {
      let cancel = null;
      wake = () => {
        if (cancel !== null) cancel();
        resolve();
      };
      if (timeout_ms >= 0)
        cancel = atTime(performance.now() + timeout_ms, () => {
          wake = null;
          resolve();
        });
    });
  };
  page.sleepUntil = function (at_ms) {
    const wait_ms = at_ms - performance.now();
    if (wait_ms <= 1) return page.yieldOnce();
    return new Promise((resolve) => atTime(at_ms, resolve));
  };

  // Sound: the context is made at the player's first click or key (browsers allow no sound
  // before one) and suspended after a second of silence, which costs a running one a share
  // of a core; sound that comes while it sleeps wakes it.
  let audio = null;
  let nextStart_s = 0;
  let silentSince_ms = 0;
  const silenceBeforeSuspend_ms = 1000;
  const renderQuantum_s = 128 / page.soundRate;
  // How far ahead of the context's time sound starts: after a silence two render quanta, as
  // the host starts it with a frame's samples and more (nothing before it can break, and the
  // next come within a frame); after a break within a tune (the host was late) more, so that
  // the rest of the tune has room for a late frame again.
  const startLead_s = 2 * renderQuantum_s;
  const breakLead_s = 0.02;
  let gestureAt_ms = null;  // the click or key the next sound answers
  // A click's press or a key wakes the sound at once (waking takes up to a few tens of
  // milliseconds), so that the sound answering it waits as little as it can; a second of
  // silence puts it back to sleep.
  function startAudio(event) {
    if (event) gestureAt_ms = event.timeStamp;
    if (!audio && typeof AudioContext !== "undefined") {
      try {
        audio = new AudioContext({ sampleRate: page.soundRate, latencyHint: "interactive" });
      } catch (error) {
        audio = null;
      }
    }
    if (!audio || page.muted) return;
    // The second of silence before the sound sleeps again is counted from here.
    silentSince_ms = performance.now();
    // A context made running by the press sleeps after a second of silence too, sound or none.
    suspendWhenSilent();
    if (!audioRunning()) {
      wakeAfterSuspend = suspending;
      resumeAudio();
    }
  }
  // A context starting, resuming or being suspended has a time that stands still and then
  // leaps: the samples that come meanwhile wait (`held`) and are played once it runs.
  let suspending = false;
  let resuming = false;
  let held = [];
  let wakeAfterSuspend = false;  // a press came while the sound was being put to sleep
  function audioRunning() {
    return audio !== null && audio.state === "running" && !suspending;
  }
  function suspendAudio() {
    if (suspending) return;
    suspending = true;
    audio.suspend().then(() => {
      suspending = false;
      if (held.length > 0 || wakeAfterSuspend) resumeAudio();
      wakeAfterSuspend = false;
    });
  }
  function resumeAudio() {
    if (resuming || suspending) return;
    resuming = true;
    const wake = { asked_ms: performance.now(), running_ms: null };
    const resumed = audio.state === "running" ? Promise.resolve() : audio.resume();
    resumed.then(() => {
      resuming = false;
      wake.running_ms = performance.now();
      page.soundWakes.push(wake);
      if (page.soundWakes.length > tonesKept) page.soundWakes.shift();
      playHeld();
    });
  }
  // A program waiting for the player renders no samples at all: a timer suspends the sound
  // once what was scheduled has played and a second of silence followed.
  let suspendTimer = null;
  function suspendWhenSilent() {
    if (suspendTimer !== null) clearTimeout(suspendTimer);
    const playing_ms = Math.max(0, (nextStart_s - audio.currentTime) * 1000);
    suspendTimer = setTimeout(() => {
      suspendTimer = null;
      if (performance.now() - silentSince_ms < silenceBeforeSuspend_ms || held.length > 0) suspendWhenSilent();
      else if (audioRunning()) suspendAudio();
    }, playing_ms + silenceBeforeSuspend_ms);
  }
  // The clock the host runs the speaker's steps by (private/sound_clock.hpp): the audio
  // context's time while it runs and the page's sound is on, in milliseconds; -1 otherwise.
  page.audioTime_ms = function () {
    return audioRunning() && !page.muted ? audio.currentTime * 1000 : -1;
  };
  // Test hook: whether the sound is awake now.
  page.soundAwake = function () {
    return audioRunning();
  };

  // Test hooks: each speaker event the host rendered, with `kind` (0 a tone, 1 off, 2 the
  // bell), the speaker's `step`, the tone's requested `hz`, the `sample` of the stream it
  // sounds from and `heard_ms`, the page's clock when the host rendered it. Once its samples
  // come: `at_s`, the audio context's time they were scheduled for (null when not played),
  // the page's clock at that time by the context's time as they were scheduled (`due_ms`)
  // and by its output's timestamp (`out_ms`, null when it has none), and from them up to the
  // next event's: `rises` (rising zero crossings), the first and last (`firstRise`,
  // `lastRise`, in samples, between samples), the loudest sample past a band-limited edge's
  // settling (`peak`), and `broken` when the sound broke within it.
  const tonesKept = 5000;
  const settling_samples = 32;
  const edge_samples = 4;
  let pendingTones = [];
  let sounding = null;
  let lastSample = 0;
  page.noteSpeaker = function (kind, step, hz, sample) {
    pendingTones.push({
      kind: kind,
      step: step,
      hz: hz,
      sample: sample,
      heard_ms: performance.now(),
      at_s: null,
      due_ms: null,
      out_ms: null,
      rises: 0,
      firstRise: null,
      lastRise: null,
      peak: 0,
      broken: false,
    });
    if (pendingTones.length > tonesKept) pendingTones.shift();
  };
  // The samples from stream sample `first` on, scheduled at `start_s` (null: not played);
  // `clock`: the page's and the context's times as they were scheduled, and the output's.
  function traceTones(samples, first, start_s, clock) {
    if (start_s === null && sounding) sounding.broken = true;
    for (let i = 0; i < samples.length; ++i) {
      const at = first + i;
      while (pendingTones.length > 0 && pendingTones[0].sample <= at) {
        sounding = pendingTones.shift();
        sounding.at_s = start_s === null ? null : start_s + i / page.soundRate;
        if (start_s !== null) {
          sounding.due_ms = clock.page_ms + (sounding.at_s - clock.context_s) * 1000;
          const out = clock.output;
          if (out && out.performanceTime > 0)
            sounding.out_ms = out.performanceTime + (sounding.at_s - out.contextTime) * 1000;
        }
        page.tones.push(sounding);
        if (page.tones.length > tonesKept) page.tones.shift();
      }
      const value = samples[i];
      if (sounding) {
        // A tone's first edge may meet the one before it still settling: its rises are
        // counted from a few samples on.
        if (lastSample < 0 && value >= 0 && at - sounding.sample >= edge_samples) {
          const rise = at - 1 + -lastSample / (value - lastSample);
          if (sounding.firstRise === null) sounding.firstRise = rise;
          sounding.lastRise = rise;
          ++sounding.rises;
        }
        if (at - sounding.sample >= settling_samples) sounding.peak = Math.max(sounding.peak, Math.abs(value));
      }
      lastSample = value;
    }
  }

  page.playSamples = function (samples) {
    const chunk = { samples: samples, first: page.samplesQueued, audible: false };
    page.samplesQueued += samples.length;
    for (let i = 0; i < samples.length; ++i)
      if (samples[i] !== 0) {
        chunk.audible = true;
        break;
      }
    const now_ms = performance.now();
    if (chunk.audible) {
      page.audibleSamplesQueued += samples.length;
      silentSince_ms = now_ms;
    }
    if (chunk.audible && audio) suspendWhenSilent();
    if (!audio || page.muted) {
      for (const waiting of held) traceTones(waiting.samples, waiting.first, null);
      held = [];
      traceTones(samples, chunk.first, null);
      return;
    }
    if (!audioRunning() || held.length > 0) {
      // Silence while the context sleeps is not played; sound wakes it, and what follows
      // waits with it.
      if (!chunk.audible && held.length === 0) {
        traceTones(samples, chunk.first, null);
        return;
      }
      // The samples are the host's, written over by its next ones: the page keeps a copy.
      chunk.samples = samples.slice();
      held.push(chunk);
      // A context that does not wake keeps a second of sound at most.
      for (let kept = held.reduce((sum, waiting) => sum + waiting.samples.length, 0); kept > page.soundRate; ) {
        const dropped = held.shift();
        kept -= dropped.samples.length;
        traceTones(dropped.samples, dropped.first, null);
      }
      resumeAudio();
      return;
    }
    if (!chunk.audible && now_ms - silentSince_ms > silenceBeforeSuspend_ms) {
      suspendAudio();
      traceTones(samples, chunk.first, null);
      return;
    }
    play(chunk);
  };
  function playHeld() {
    const waiting = held;
    held = [];
    if (!audioRunning() || page.muted) {
      for (const chunk of waiting) traceTones(chunk.samples, chunk.first, null);
      return;
    }
    for (const chunk of waiting) play(chunk);
  }
  // Plays the samples on after the ones before, or, once those have run out (or are about
  // to, within a render quantum), from a little after now.
  function play(chunk) {
    const samples = chunk.samples;
    if (samples.length === 0) return;
    const buffer = audio.createBuffer(1, samples.length, page.soundRate);
    buffer.copyToChannel(samples, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    const fresh = nextStart_s < audio.currentTime + renderQuantum_s;
    if (fresh) {
      // Within a tune that is a break in its sound (the host was late).
      const broke = sounding !== null && sounding.kind === 0;
      if (broke) {
        ++page.soundBreaks;
        sounding.broken = true;
      }
      nextStart_s = audio.currentTime + (broke ? breakLead_s : startLead_s);
    }
    const start_s = nextStart_s;
    source.start(start_s);
    nextStart_s += samples.length / page.soundRate;
    if (chunk.audible) page.audibleSamplesScheduled += samples.length;
    if (chunk.audible && gestureAt_ms !== null) {
      // A sound going on when the press came answers nothing of it.
      if (fresh) {
        let first = 0;
        while (samples[first] === 0) ++first;
        const due_s = start_s + first / page.soundRate - audio.currentTime;
        page.soundDelays_ms.push(performance.now() - gestureAt_ms + due_s * 1000);
      }
      gestureAt_ms = null;
    }
    traceTones(samples, chunk.first, start_s, {
      page_ms: performance.now(),
      context_s: audio.currentTime,
      output: audio.getOutputTimestamp ? audio.getOutputTimestamp() : null,
    });
  }

  // Print jobs: the latest shown in the panel beside the picture, the ones before it kept
  // for the test hooks.
  page.printouts = [];
  page.showPrintout = function (text, name) {
    page.printouts.push(text);
    const panel = inPage && document.getElementById("printout");
    if (!panel) return;
    document.getElementById("printtext").textContent = text;
    panel.dataset.name = name;
    showPanel(panel);
  };
  // One panel at a time beside the picture, and none hidden behind a full-screen picture: a
  // print job that opens its panel leaves full screen.
  function showPanel(panel) {
    for (const id of ["printout", "drivefiles"]) {
      const other = document.getElementById(id);
      if (other && other !== panel) other.hidden = true;
    }
    panel.hidden = false;
    if (document.fullscreenElement === shown.parentElement) document.exitFullscreen().catch(() => {});
    layOut();
  }
  // The page itself is printed: its print style (the shell's) shows the panel's text alone,
  // whole, with nothing of the picture or the bar.
  function printPrintout() {
    window.print();
  }
  function savePrintout() {
    const panel = document.getElementById("printout");
    const blob = new Blob([document.getElementById("printtext").textContent], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = (panel.dataset.name || "printout") + "-printout.txt";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // Drive C: the programs' data folder, kept in the browser's storage (IndexedDB) a record a
  // file or folder under its path, as emscripten's IDBFS lays them out, so what a page kept
  // earlier is read as it was. Tabs of the site share that storage, each with its own copy of
  // the folder for its program: the two meet (meetDrive) before the program starts, whenever
  // it settles into waiting for the player, when the page is hidden or shown, before "Play
  // again" and the "Drive C" panel, and when another tab has stored something. At each meeting
  // the tab stores only what its own program wrote or removed since the last one and takes in
  // what other tabs stored meanwhile, so no tab writes its folder back over another's files.
  const dataFolder = "/home/web_user/.local/share";
  let driveMounted = false;
  let flushing = false;
  // What this tab and the storage agreed on at their last meeting, by path: a file's time
  // (milliseconds) or `folderMark`. A path absent here is new on whichever side it is found.
  const agreed = new Map();
  const folderMark = "folder";
  // The other tabs of the site are told when this one stored something, and meet the storage.
  const driveNews = inPage && typeof BroadcastChannel !== "undefined" ? new BroadcastChannel("drive C " + dataFolder) : null;
  function mountDrive() {
    if (typeof IDBFS === "undefined" || typeof indexedDB === "undefined") return;
    try {
      FS.mkdirTree(dataFolder);
      FS.mount(MEMFS, {}, dataFolder);
    } catch (error) {
      return;
    }
    driveMounted = true;
    addRunDependency("drive C");
    page.flushDrive(() => removeRunDependency("drive C"));
  }
  // The folder in this tab, by path: each file with its time and node, each folder.
  function localEntries() {
    const entries = new Map();
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const path = folder + "/" + name;
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) {
          entries.set(path, { folder: true, node: node });
          walk(path);
        } else if (FS.isFile(node.mode)) {
          entries.set(path, { folder: false, node: node, time: FS.stat(path).mtime.getTime() });
        }
      }
    };
    walk(dataFolder);
    return entries;
  }
  // Whether the program has the file open (to write it, or at all): a file being written is
  // not stored, as it may be whole only once closed; nor is a file open replaced under it.
  function openOn(node, writing) {
    return FS.streams.some((stream) => stream && stream.node === node && (!writing || (stream.flags & 3) !== 0));
  }
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }
  // A record as IDBFS keeps it (the names quoted, as there, since they are stored).
  function recordOf(path, folder) {
    const stat = FS.stat(path);
    if (folder) return { "timestamp": stat.mtime, "mode": stat.mode };
    return { "timestamp": stat.mtime, "mode": stat.mode, "contents": FS.readFile(path) };
  }
  function takeIn(path, record) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, record["contents"], { canOwn: true });
    FS.chmod(path, record["mode"]);
    FS.utime(path, record["timestamp"], record["timestamp"]);
  }
  // This tab's folder against the stored records (`stored`, by path), within the storage's
  // transaction (`store`): runs between two stretches of the program, so the folder stands
  // still meanwhile. Returns what was agreed before on each path it stores or removes.
  function meetDrive(store, stored) {
    const local = localEntries();
    const changed = new Map();
    const put = (path, folder) => {
      changed.set(path, agreed.get(path));
      const record = recordOf(path, folder);
      store.put(record, path);
      agreed.set(path, folder ? folderMark : record["timestamp"].getTime());
    };
    const remove = (path) => {
      changed.set(path, agreed.get(path));
      store.delete(path);
      agreed.delete(path);
    };
    const kept = new Set(stored.keys());
    const paths = [...new Set([...local.keys(), ...stored.keys(), ...agreed.keys()])].sort();
    // The files. One that only this tab wrote since the meeting before is stored, one that
    // only another tab stored is taken in, and of one that both wrote the later is kept. One
    // that this tab removed is removed from the storage unless another tab stored it since;
    // one that another tab removed is removed here unless this tab wrote it since.
    for (const path of paths) {
      const mine = local.get(path), theirs = stored.get(path), before = agreed.get(path);
      if ((mine && mine.folder) || (theirs && FS.isDir(theirs["mode"])) || before === folderMark) continue;
      if (mine && openOn(mine.node, true)) continue;
      const theirTime = theirs ? theirs["timestamp"].getTime() : null;
      const mineNew = mine && mine.time !== before;
      const theirsNew = theirs && theirTime !== before;
      if (mine && theirs) {
        // At the same time and with other bytes this tab wrote it again within that millisecond.
        const sameTime = mine.time === theirTime;
        if (sameTime && sameBytes(FS.readFile(path), theirs["contents"])) agreed.set(path, theirTime);
        else if (sameTime || (mineNew && (!theirsNew || mine.time >= theirTime))) put(path, false);
        else if (!openOn(mine.node, false)) {
          takeIn(path, theirs);
          agreed.set(path, theirTime);
        }
      } else if (mine) {
        if (before === undefined || mineNew) {
          put(path, false);
          kept.add(path);
        } else if (!openOn(mine.node, false)) {
          FS.unlink(path);
          agreed.delete(path);
        }
      } else if (theirs) {
        if (before === undefined || theirsNew) {
          takeIn(path, theirs);
          agreed.set(path, theirTime);
        } else {
          remove(path);
          kept.delete(path);
        }
      } else {
        agreed.delete(path);
      }
    }
    // The folders: one this tab has is stored, one another tab stored is made here; one this
    // tab removed leaves the storage once nothing stored is left in it. No tab removes a
    // folder for another.
    for (const path of paths.reverse()) {
      const mine = local.get(path), theirs = stored.get(path), before = agreed.get(path);
      if ((mine && !mine.folder) || (theirs && !FS.isDir(theirs["mode"]))) continue;
      if (mine && !theirs) put(path, true);
      else if (!mine && theirs && before === undefined) {
        FS.mkdirTree(path, theirs["mode"]);
        agreed.set(path, folderMark);
      } else if (!mine && theirs) {
        if (![...kept].some((other) => other.startsWith(path + "/"))) remove(path);
      } else if (mine && theirs) agreed.set(path, folderMark);
      else agreed.delete(path);
    }
    return changed;
  }
  // One meeting of this tab's folder and the storage, in one transaction: what it stores is
  // stored whole or, should the transaction fail, not at all (and stored at the next one).
  function syncDrive(then) {
    IDBFS.getDB(dataFolder, (error, db) => {
      if (error) return then();
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (failure) {
        return then();
      }
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const stored = new Map();
      let changed = new Map();
      transaction.oncomplete = () => {
        if (changed.size > 0 && driveNews) driveNews.postMessage("stored");
        then();
      };
      // A record that cannot be stored (the storage full) fails the whole transaction, and
      // what it would have stored is stored at the next meeting.
      transaction.onabort = () => {
        changed.forEach((before, path) => {
          if (before === undefined) agreed.delete(path);
          else agreed.set(path, before);
        });
        then();
      };
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) {
          changed = meetDrive(store, stored);
          return;
        }
        stored.set(cursor.primaryKey, cursor.value);
        cursor.continue();
      };
    });
  }
  // What waits for drive C to meet the storage (a reload, the panel); a meeting asked for
  // while one runs comes after it, so it holds what was written meanwhile.
  const afterFlush = [];
  let flushAgain = false;
  page.flushDrive = function (then) {
    if (then) afterFlush.push(then);
    if (flushing) {
      flushAgain = true;
      return;
    }
    if (!driveMounted) {
      while (afterFlush.length > 0) afterFlush.shift()();
      return;
    }
    flushing = true;
    syncDrive(() => {
      flushing = false;
      page.driveFlushes++;
      if (flushAgain) {
        flushAgain = false;
        page.flushDrive();
      } else {
        while (afterFlush.length > 0) afterFlush.shift()();
      }
    });
  };
  page.driveFlushes = 0;
  // Test hook: every file of the data folder, by its path there, with its text.
  page.driveFiles = function () {
    const files = {};
    if (!driveMounted) return files;
    localEntries().forEach((entry, path) => {
      if (!entry.folder) files[path.slice(dataFolder.length + 1)] = FS.readFile(path, { encoding: "utf8" });
    });
    return files;
  };
  page.usesDriveC = function (uses) {
    const drive = inPage && document.getElementById("drive");
    if (drive) drive.hidden = !uses;
  };
  // The "Drive C" panel: each file of the program's drive C, to download, as the storage has
  // them; while it is open it follows what other tabs store.
  function listDriveFiles() {
    const list = document.getElementById("drivelist");
    list.textContent = "";
    for (const name of Object.keys(page.driveFiles()).sort()) {
      const at = name.indexOf("drive_c/");
      if (at < 0) continue;
      const item = document.createElement("li");
      const link = document.createElement("a");
      const dosName = "c:\\" + name.slice(at + "drive_c/".length).split("/").join("\\");
      link.textContent = dosName;
      link.href = "#";
      link.addEventListener("click", (event) => {
        event.preventDefault();
        const blob = new Blob([FS.readFile(dataFolder + "/" + name)], { type: "application/octet-stream" });
        const download = document.createElement("a");
        download.href = URL.createObjectURL(blob);
        download.download = name.slice(name.lastIndexOf("/") + 1);
        download.click();
        setTimeout(() => URL.revokeObjectURL(download.href), 1000);
      });
      item.appendChild(link);
      list.appendChild(item);
    }
    if (!list.firstChild) list.textContent = "Drive C has no files yet.";
  }
  function showDriveFiles() {
    page.flushDrive(() => {
      listDriveFiles();
      showPanel(document.getElementById("drivefiles"));
    });
  }
  function followDrive() {
    page.flushDrive(() => {
      const panel = document.getElementById("drivefiles");
      if (panel && !panel.hidden) listDriveFiles();
    });
  }
  if (inPage) {
    Module.preRun = [].concat(Module.preRun || [], [mountDrive]);
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") page.flushDrive();
      else followDrive();
    });
    if (driveNews) driveNews.onmessage = followDrive;
  }

  // A run that ended before it started (a file of the player's its program cannot play):
  // what it said, kept for the test hooks and told to the page's own panels.
  page.refusal = null;
  page.runRefused = function (said) {
    page.refusal = said;
    page.ended = true;
    if (inPage) document.dispatchEvent(new CustomEvent("programrefused", { detail: said }));
  };
  page.programEnded = function () {
    page.ended = true;
    showPromptField(false);
    const again = inPage && document.getElementById("again");
    if (again) again.hidden = false;
  };
  // "Play again": a fresh page, the only way to a program's start as it was (its state, the
  // runtime's and the console's belong to the one run that has ended); drive C is written
  // back first, so what the program left there is found again.
  function playAgain() {
    page.flushDrive(() => location.reload());
  }

  // The page's input: the pointer over the picture (a tap is a click) and the keys.
  function placeOver(event) {
    const box = shown.getBoundingClientRect();
    return {
      x: Math.min(Math.max((event.clientX - box.left) / box.width, 0), 0.999999),
      y: Math.min(Math.max((event.clientY - box.top) / box.height, 0), 0.999999),
    };
  }
  function listen() {
    backing = document.getElementById("screen");
    shown = document.getElementById("picture");
    shown.addEventListener("pointermove", (event) => {
      const place = placeOver(event);
      push({ kind: 1, x: place.x, y: place.y });
    });
    shown.addEventListener("pointerdown", (event) => {
      startAudio(event);
      const place = placeOver(event);
      push({ kind: 1, x: place.x, y: place.y });
      push({ kind: 2, button: event.button, down: true });
      if (document.activeElement !== shown && !noKeyboard) shown.focus({ preventScroll: true });
      shown.setPointerCapture(event.pointerId);
      event.preventDefault();
    });
    shown.addEventListener("pointerup", (event) => {
      gestureAt_ms = event.timeStamp;
      push({ kind: 2, button: event.button, down: false });
      event.preventDefault();
    });
    shown.addEventListener("contextmenu", (event) => event.preventDefault());
    document.addEventListener("keydown", keyDown);
    // The picture takes the keys once clicked, as it does by Tab.
    shown.addEventListener("focus", () => (pointerEntered = true));
    window.addEventListener("resize", layOut);
    document.addEventListener("fullscreenchange", layOut);
    const fullScreen = document.getElementById("fullscreen");
    if (fullScreen) fullScreen.addEventListener("click", toggleFullScreen);
    const sound = document.getElementById("sound");
    if (sound)
      sound.addEventListener("click", () => {
        page.muted = !page.muted;
        sound.textContent = page.muted ? "Sound: off" : "Sound: on";
        if (page.muted && audio && audio.state === "running") audio.suspend();
      });
    makeKeyRow();
    makePromptField();
    // (No destructuring here: the build's JavaScript optimizer does not read it.)
    const buttons = [
      { id: "print", action: printPrintout },
      { id: "save", action: savePrintout },
    ];
    for (const entry of buttons) {
      const button = document.getElementById(entry.id);
      if (button) button.addEventListener("click", entry.action);
    }
    const drive = document.getElementById("drive");
    if (drive) drive.addEventListener("click", showDriveFiles);
    const again = document.getElementById("again");
    if (again) again.addEventListener("click", playAgain);
    const closeDrive = document.getElementById("closedrive");
    if (closeDrive)
      closeDrive.addEventListener("click", () => {
        document.getElementById("drivefiles").hidden = true;
        layOut();
      });
    const close = document.getElementById("closeprint");
    if (close)
      close.addEventListener("click", () => {
        document.getElementById("printout").hidden = true;
        layOut();
      });
    layOut();
  }

  // Full screen is the picture's own; a page with the key row takes the row along (and the
  // bar, the way back on a screen with no Esc).
  function toggleFullScreen() {
    const keys = document.getElementById("keys");
    const whole = keys && !keys.hidden ? document.body : shown.parentElement;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (whole.requestFullscreen) whole.requestFullscreen().catch(() => {});
  }

  // A page with no keyboard (a phone: its virtual keyboard sends "Unidentified") gets a row
  // of the keys the programs ask for below the picture.
  const keyRow = [
    ..."0123456789".split("").map((digit) => ({ label: digit, code: "Digit" + digit, key: digit })),
    { label: ".", code: "Period", key: "." },
    { label: "Enter", code: "Enter", key: "Enter" },
    { label: "\u2190", code: "Backspace", key: "Backspace", name: "Backspace" },
    { label: "Esc", code: "Escape", key: "Escape" },
    { label: "j", code: "KeyJ", key: "j" },
  ];
  let noKeyboard = false;  // the key row is shown
  function makeKeyRow() {
    const row = document.getElementById("keys");
    if (!row || window.matchMedia("(any-pointer: fine)").matches) return;
    noKeyboard = true;
    for (const entry of keyRow) {
      const button = document.createElement("button");
      button.textContent = entry.label;
      if (entry.name) button.setAttribute("aria-label", entry.name);
      const send = () => sendKey({ code: entry.code, key: entry.key });
      button.addEventListener("pointerdown", (event) => {
        send();
        event.preventDefault();
      });
      // A click with no press before it is the button worked by a keyboard or a screen reader.
      button.addEventListener("click", (event) => {
        if (event.detail === 0) send();
      });
      row.appendChild(button);
    }
    row.hidden = false;
  }

  // The page's keys, all decided here, whichever way they come (the keyboard, the key row,
  // the prompt field): the browser keeps its own (reload, its tools, full screen); Alt+Enter
  // is the page's full screen, as in the window, and Esc leaves it; a control of the page
  // that has the focus keeps the keys that work it (Tab, Enter, Space). Tab on the picture is
  // the keyboard pointer's while the wait has a place further on (Shift+Tab: further back),
  // and past the last the browser's, which takes the focus on to the page's controls: the
  // keyboard is never kept in the picture. While the program reads typed keys its wait has
  // no places, so Tab leaves the picture then too (a typed line takes no Tab). The rest are
  // the program's, and the host's keyboard pointer takes its arrows and Space.
  const browserKeys = new Set(["F5", "F11", "F12"]);
  const controlKeys = new Set(["Enter", "NumpadEnter", "Space"]);
  // What the host last said of the wait (private/page_bridge.hpp, pageShowWait).
  const wait = { places: 0, pointerPlace: -1, readingTypedKeys: false };
  // No Tab of the pointer's since the picture took the focus: the next one goes to a place
  // even from the last (the pointer goes round), so a player coming back finds them again.
  let pointerEntered = true;
  page.showWait = function (places, pointerPlace, readingTypedKeys) {
    wait.places = places;
    wait.pointerPlace = pointerPlace;
    wait.readingTypedKeys = readingTypedKeys;
    showPromptField(readingTypedKeys);
  };
  // Whether a Tab on the picture is the pointer's. The page's record of the pointer's place
  // moves on at once, as the host will move it, for a second Tab that comes before the
  // host's word on the first.
  function pointerTakesTab(backwards) {
    const count = wait.places;
    const at = wait.pointerPlace;
    if (page.ended || count === 0) return false;
    if (!pointerEntered && at >= 0 && (backwards ? at === 0 : at === count - 1)) return false;
    pointerEntered = false;
    if (at < 0) wait.pointerPlace = backwards ? count - 1 : 0;
    else wait.pointerPlace = (at + (backwards ? count - 1 : 1)) % count;
    return true;
  }
  function sendKey(key, event) {
    startAudio(event);
    push({
      kind: 3,
      code: key.code,
      key: key.key,
      ctrl: key.ctrlKey,
      alt: key.altKey,
      meta: key.metaKey,
      capsLock: key.getModifierState ? key.getModifierState("CapsLock") : false,
      numLock: key.getModifierState ? key.getModifierState("NumLock") : false,
      shift: key.shiftKey,
    });
  }
  function keyDown(event) {
    if (browserKeys.has(event.code)) return;
    if (event.altKey && (event.code === "Enter" || event.code === "NumpadEnter")) {
      toggleFullScreen();
      event.preventDefault();
      return;
    }
    // Esc in full screen leaves it, as the browser's own Esc does, and is not the program's.
    if (event.code === "Escape" && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      event.preventDefault();
      return;
    }
    // F9 switches speech, as in the window and the terminal; the program never sees it.
    if (event.code === "F9" && !event.ctrlKey && !event.altKey && !event.metaKey) {
      toggleSpeech();
      event.preventDefault();
      return;
    }
    const target = event.target;
    if (target === promptField) {
      promptKey(event);
      return;
    }
    const onPicture = target === shown;
    const onControl = !onPicture && target !== document.body && target !== document.documentElement;
    if (event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey) {
      if (!onPicture || !pointerTakesTab(event.shiftKey)) return;
    } else if (onControl && controlKeys.has(event.code)) {
      return;
    }
    sendKey(event, event);
    event.preventDefault();
  }

  // A page with no keyboard (the key row's) raises the phone's own while the program reads
  // typed keys: a text field whose every change is typed into the program. What it gained is
  // typed a character at a time and what it lost is taken back by Backspace, so a word the
  // phone's keyboard composes or corrects reaches the program as it ends up in the field;
  // Enter (the form's submit) is Enter, and Backspace or Esc in an empty field go as keys.
  // Once the line is read the field is hidden and the phone's keyboard goes with it.
  let promptForm = null;
  let promptField = null;
  let promptFed = "";  // what the program was given of the field's text
  function makePromptField() {
    promptForm = document.getElementById("promptform");
    promptField = document.getElementById("prompt");
    if (!promptForm || !promptField) return;
    promptField.addEventListener("input", feedPrompt);
    promptForm.addEventListener("submit", (event) => {
      event.preventDefault();
      feedPrompt();
      sendKey({ code: "Enter", key: "Enter" });
      promptField.value = "";
      promptFed = "";
    });
  }
  function feedPrompt() {
    const text = [...promptField.value];
    const fed = [...promptFed];
    let same = 0;
    while (same < text.length && same < fed.length && text[same] === fed[same]) ++same;
    for (let taken = fed.length; taken > same; --taken) sendKey({ code: "Backspace", key: "Backspace" });
    for (const character of text.slice(same)) sendKey({ code: "", key: character });
    promptFed = promptField.value;
  }
  function promptKey(event) {
    if (promptField.value === "" && (event.key === "Backspace" || event.key === "Escape")) {
      sendKey({ code: event.key, key: event.key });
      event.preventDefault();
    }
  }
  function showPromptField(reading) {
    if (!promptForm || !noKeyboard || reading === !promptForm.hidden) return;
    promptForm.hidden = !reading;
    promptField.value = "";
    promptFed = "";
    if (reading) promptField.focus({ preventScroll: true });
    else promptField.blur();
    layOut();
  }

  // The page's text for a screen reader (#pagetext, a polite live region): the settled
  // page's lines in reading order (private/page_bridge.hpp, pageShowText). The lines the page
  // keeps stay as they were and only the new ones are put in, so a screen reader reads out
  // what changed: an answer's verdict and score, the whole of a new page.
  page.textShown = [];
  page.textNews = [];  // test hook: the lines the latest change put in
  page.showText = function (text) {
    const region = inPage && document.getElementById("pagetext");
    const lines = text.split("\n").filter((line) => line !== "");
    const old = page.textShown;
    // The longest run of lines kept in order: common[i][j] for old from i and lines from j.
    const common = [];
    for (let i = old.length; i >= 0; --i) {
      common[i] = [];
      for (let j = lines.length; j >= 0; --j)
        common[i][j] =
          i === old.length || j === lines.length
            ? 0
            : old[i] === lines[j]
              ? common[i + 1][j + 1] + 1
              : Math.max(common[i + 1][j], common[i][j + 1]);
    }
    const kept = new Array(lines.length).fill(-1);
    for (let i = 0, j = 0; i < old.length && j < lines.length; )
      if (old[i] === lines[j]) kept[j++] = i++;
      else if (common[i + 1][j] >= common[i][j + 1]) ++i;
      else ++j;
    page.textNews = lines.filter((line, j) => kept[j] < 0);
    page.textShown = lines;
    if (page.speaking && page.textNews.length > 0) speak(page.textNews.join("\n"));
    if (!region) return;
    const nodes = Array.from(region.children);
    const keptNodes = new Set(kept.filter((i) => i >= 0).map((i) => nodes[i]));
    for (const node of nodes) if (!keptNodes.has(node)) node.remove();
    lines.forEach((line, j) => {
      const node = kept[j] >= 0 ? nodes[kept[j]] : document.createElement("p");
      if (kept[j] < 0) node.textContent = line;
      if (region.children[j] !== node) region.insertBefore(node, region.children[j] || null);
    });
  };
  // The place the keyboard pointer moved onto, named in a live region of its own; a name said
  // just before is still said again (it differs by a blank at its end).
  page.placesNamed = [];  // test hook
  page.namePlace = function (name) {
    page.placesNamed.push(name);
    if (page.speaking) speak(name);
    const region = inPage && document.getElementById("placename");
    if (region) region.textContent = region.textContent === name ? name + "\u00a0" : name;
  };
  // Speech for a player with no screen reader, through the browser's own speech service: F9
  // switches it; on, the page's text is said whole at once, then what each change puts in
  // (the news the text region gets) and the places the pointer moves onto, each cutting off
  // what was still being said.
  page.speaking = false;
  page.spoken = [];  // test hook: what was handed to the speech service
  function speak(text) {
    page.spoken.push(text);
    const synthesis = window.speechSynthesis;
    if (!synthesis) return;
    synthesis.cancel();
    synthesis.speak(new SpeechSynthesisUtterance(text));
  }
  function toggleSpeech() {
    page.speaking = !page.speaking;
    if (page.speaking) speak(page.textShown.join("\n"));
    else if (window.speechSynthesis) window.speechSynthesis.cancel();
  }
  // The page's script stands after the canvases, so they are there already; a page that
  // puts it earlier gets them once the document is read.
  if (inPage) {
    if (document.getElementById("screen") === null) document.addEventListener("DOMContentLoaded", listen);
    else listen();
  }
  return page;
})();
