// The preference store's folder (XDG_DATA_HOME/tunnelfall) is kept in the browser's persistent
// storage: read in before the game starts, written back after every change to it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/persistent';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('persistent-store');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('tunnelfall: the stored progress could not be read (' + error + '); playing on a fresh store');
    }
    removeRunDependency('persistent-store');
  });
});

// One copy at a time; a write during a copy gets another copy after it, so the last write
// always lands. storeSaved says when everything written is kept.
Module['storeSaved'] = true;
(function () {
  var copying = false;
  var again = false;
  Module['persistStore'] = function () {
    Module['storeSaved'] = false;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.error('tunnelfall: the progress could not be kept in the browser (' + error + ')');
      }
      if (again) {
        again = false;
        Module['persistStore']();
      } else {
        Module['storeSaved'] = true;
      }
    });
  };
})();
