// Run before the node build of the runner: node has no Web Audio, and without
// threads SDL has no other audio driver that plays, so the runner gets an
// audio context that nobody hears, as the native runner plays sounds on SDL's
// silent driver.
var Module = typeof Module !== 'undefined' ? Module : {};
globalThis.navigator = globalThis.navigator || { userAgent: 'node' };
globalThis.document = { getElementById: function () { return null; }, addEventListener: function () {} };
globalThis.AudioContext = function () {
  this.sampleRate = 44100;
  this.state = 'running';
  this.destination = {};
};
AudioContext.prototype.createScriptProcessor = function () { return { connect: function () {}, disconnect: function () {} }; };
AudioContext.prototype.resume = function () {};
AudioContext.prototype.close = function () {};
Module.preRun = (Module.preRun || []).concat([function () { ENV.SDL_AUDIODRIVER = 'emscripten'; }]);
