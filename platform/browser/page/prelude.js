// Runs before the program (emcc --pre-js): the profile's storage, the page address's options,
// and the automation script.
(function () {
  // Storage's folders under the browser's home: the data folder is kept in IndexedDB.
  var HOME = '/home/web_user';
  var DATA = HOME + '/.local/share';
  var flushing = false, again = false;

  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      var why = err ? String(err.message || err.name || err) : '';
      if (err) console.error('Storage: flush failed: ' + why);
      if (Module._wheelix_storage_flushed) {
        var text = allocateUTF8(why);
        Module._wheelix_storage_flushed(err ? 0 : 1, text);
        _free(text);
      }
      Module.wheelixFlushes = (Module.wheelixFlushes || 0) + 1;
      if (again) { again = false; flush(); }
    });
  }
  Module.wheelixFlush = flush;

  // An option of the address is passed on only if the program knows it, as one argument.
  var OPTIONS = { seed: '--seed', lang: '--lang', scene: '--scene', log: '--log-level' };

  // The program reads its arguments from this array when it starts, after preRun: what is
  // pushed into it below reaches main().
  var args = Module['arguments'] = Module['arguments'] || [];

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(DATA);
    FS.mount(IDBFS, {}, DATA);
    // Every finished save (written beside, then renamed over the old file) and every file
    // closed after writing is flushed, a burst of them at once.
    // Not while the saved files are read in: those writes are the store's own, and a flush
    // then would write a half-read folder back over it.
    var pending = false, loaded = false;
    function changed(path) {
      if (!loaded || !path || path.indexOf(DATA + '/') !== 0) return;
      writeThrough(path);
      if (pending) return;
      pending = true;
      setTimeout(function () { pending = false; flush(); }, 0);
    }
    // A whole flush first reads all of the store back, which takes longer than a tab closed
    // right after a win lives: the file itself (and its folders, without which the store
    // cannot be read in again) is written at once, in the save's own moment, and the flush
    // that follows finds it done. A failure here is the flush's to report.
    function writeThrough(path) {
      var db = IDBFS.dbs[DATA];
      if (!db) return;
      try {
        var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = tx.objectStore(IDBFS.DB_STORE_NAME);
        for (var at = path; at.length > DATA.length; at = at.slice(0, at.lastIndexOf('/'))) {
          IDBFS.loadLocalEntry(at, function (err, entry) {
            if (err) store.delete(at); else store.put(entry, at);
          });
        }
        if (tx.commit) tx.commit();
      } catch (e) { /* left to the flush */ }
    }
    var rename = FS.rename, close = FS.close, unlink = FS.unlink;
    FS.rename = function (from, to) { var r = rename(from, to); changed(from); changed(to); return r; };
    FS.unlink = function (path) { var r = unlink(path); changed(path); return r; };
    FS.close = function (stream) {
      var written = (stream.flags & 3) !== 0, path = stream.path;  // opened to write
      var r = close(stream);
      if (written) changed(path);
      return r;
    };
    addRunDependency('wheelix-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('Storage: the saved profile could not be read: ' + err);
      loaded = true;
      removeRunDependency('wheelix-storage');
    });

    // The catalogue's address comes from the page as it was built, never from the address
    // bar: a link anyone can send must not choose what a child is shown.
    var meta = document.querySelector('meta[name="wheelix-catalogue"]');
    if (meta && /^https?:\/\/[^\s"'<>]+$/.test(meta.content)) args.push('--catalogue', meta.content);

    var params = new URLSearchParams(location.search);
    Object.keys(OPTIONS).forEach(function (k) {
      var v = params.get(k);
      if (v !== null && v !== '') args.push(OPTIONS[k], v);
    });
    // ?script=FILE: a script served beside the page (same origin only), played as --script.
    var script = params.get('script');
    if (script) {
      var url = new URL(script, location.href);
      if (url.origin !== location.origin) {
        console.error('Script refused: only a file of this page\'s own server is played');
      } else {
        addRunDependency('wheelix-script');
        fetch(url.href, { cache: 'no-store' }).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.text();
        }).then(function (text) {
          FS.mkdirTree('/script');
          FS.writeFile('/script/play.txt', text);
          args.push('--script', '/script/play.txt');
          removeRunDependency('wheelix-script');
        }, function (e) {
          console.error('Script ' + url.pathname + ' could not be read: ' + e.message);
          removeRunDependency('wheelix-script');
        });
      }
    }
  });
  // Leaving: what the last saves wrote goes to IndexedDB now. A phone's browser may end a tab
  // put away without a pagehide, so a hidden page flushes too.
  addEventListener('pagehide', function () { if (Module.calledRun) flush(); });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module.calledRun) flush();
  });
})();
