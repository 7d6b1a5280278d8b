// The page served by a web server keeps working offline through its service worker
// (service_worker.js). Opened from a file, it cannot load its WebAssembly module, and says that it
// must be served.
'use strict';

(() => {
  if (location.protocol === 'file:') {
    document.getElementById('served-notice').hidden = false;
  } else if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service_worker.js').catch((error) => {
      console.warn(`kat: the page will not work offline: ${error}`);
    });
  }
})();
