// What the page's program needs from emscripten's JavaScript library beyond what it calls
// itself: SDL's audio resumes the browser's audio on the first touch, click or key with
// autoResumeAudioContext and calls its mixer through dynCall, both only named in its
// inline JavaScript.
mergeInto(LibraryManager.library, {
  velmora_library_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  velmora_library_deps: function() {},
});
