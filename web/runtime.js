// Runtime helpers the game's libraries call from their own JavaScript (SDL's sound: resuming
// the audio context, calling back into the game), which the link leaves out unless named.
mergeInto(LibraryManager.library, {
  tunnelfall_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tunnelfall_runtime_helpers: function () {},
});
