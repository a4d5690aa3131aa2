// The page's side of the bridge to the app. The page speaks by navigating to an event address, which the app refuses
// to load; the app speaks by calling app.event.trigger.
"use strict";

window.app = (() => {
    const listeners = new Map();
    let requestCount = 0;

    function on(name, listener) {
        listeners.set(name, [...(listeners.get(name) ?? []), listener]);
    }

    function trigger(name, args) {
        listeners.get(name)?.forEach((listener) => listener(args));
    }

    // A frame does the navigating, so that one message cannot cancel another, or the page's own loading.
    function send(name, args = {}) {
        const frame = document.createElement("iframe");
        frame.hidden = true;
        frame.src = "event://" + encodeURIComponent(JSON.stringify([name, args]));
        document.documentElement.append(frame);
        setTimeout(() => frame.remove());
    }

    // Sends an event that the app answers, with success or with failure.
    function request(name, args = {}) {
        const id = ++requestCount;
        const [done, fail] = [`done${id}`, `fail${id}`];
        const callback = (event) => ({ function: "app.event.trigger", event });
        return new Promise((resolve, reject) => {
            on(done, resolve);
            on(fail, reject);
            send(name, { ...args, doneEvent: callback(done), failEvent: callback(fail) });
        }).finally(() => [done, fail].forEach((event) => listeners.delete(event)));
    }

    return { event: { on, trigger }, send, request };
})();
