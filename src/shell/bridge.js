// The page's end of the bridge. The shell calls this function in each document before the page's own scripts.
(function install({ pageOrigin, fileOrigin, os, distribution }) {
  if (window !== window.top || `${location.protocol}//${location.host}` !== pageOrigin) return;

  const host = window.chrome?.webview ?? window.webkit.messageHandlers.quenlix;
  const post = (message) => host.postMessage(JSON.stringify(message));

  const callbacks = new Map();
  // Ids never repeat across reloads, so that a late answer to the previous document finds no taker.
  let nextId = Date.now() * 1000;

  function registerCallback(handler) {
    callbacks.set(nextId, handler);
    return nextId++;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function invoke(command, args = {}) {
    return new Promise((resolve, reject) => {
      const callback = registerCallback((answer) => {
        unregisterCallback(callback);
        if ("error" in answer) reject(answer.error);
        else resolve(answer.value);
      });
      post({ callback, command, args });
    });
  }

  Object.defineProperty(window, "__QUENLIX__", {
    value: Object.freeze({
      invoke,
      registerCallback,
      unregisterCallback,
      convertFileSrc: (path) => `${fileOrigin}/${encodeURIComponent(path)}`,
      os,
      distribution,
      deliver: (id, message) => void callbacks.get(id)?.(message),
    }),
  });
  post({ loaded: true });
})
