// The page served by a web server keeps working offline through its service worker
// (service_worker.js), registered once the form has shown its first outcome, so that the worker's
// download of the page's files never delays the form. Opened from a file, the page cannot load its
// WebAssembly module, and says that it must be served.
'use strict';

(() => {
  function register() {
    navigator.serviceWorker.register('service_worker.js').catch((error) => {
      console.warn(`kat: the page will not work offline: ${error}`);
    });
  }

  if (location.protocol === 'file:') {
    document.getElementById('served-notice').hidden = false;
  } else if ('serviceWorker' in navigator) {
    document.getElementById('form-panel').addEventListener('kat-form-shown', register, { once: true });
  }
})();
