// A benchmark as a page: its options from ?arg=..., and its end in the console for
// web/bench.mjs.
Module['arguments'] = new URLSearchParams(location.search).getAll('arg');
Module['onExit'] = function (code) {
  console.log('benchmark exit ' + code);
};
