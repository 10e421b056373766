// The desktop host's script interface, injected into the top frame of every page before any page script.
//
// window.__VARNHOLT_HOST__ (frozen, not writable):
//   label                    this window's label, fixed by the host for the web view
//   invoke(command, args)    one call to the host; resolves with its JSON value or rejects with one string
//   listen(event, handler, options)
//                            resolves with a function that unsubscribes (and resolves when the host knows);
//                            with options.text the handler gets the payload's JSON text as the host sent
//                            it, for readers that are faster on the text than on the parsed value
//
// Calls travel as JSON text through one script-message handler with reply; every answer is a JSON text
// envelope, {"ok": value} or {"error": "sentence"}, read with JSON.parse and never run as script. The host
// delivers the events of a loop turn in one call, __VARNHOLT_EVENTS__(names, payloadJsonTexts), and counts
// them as delivered once the promise that call returns has settled: a handler that returns a promise holds
// them until then. __VARNHOLT_EVENT__(name, payloadJsonText) hands out one event the same way.
(() => {
  "use strict";

  // Settings for this web view, placed by the host just before this script runs.
  const view = window.__VARNHOLT_VIEW__;
  delete window.__VARNHOLT_VIEW__;

  // Taken now, before any page script could replace them.
  const channel = window.webkit.messageHandlers.varnholt;
  const postMessage = channel.postMessage;
  const apply = Reflect.apply;
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const hasOwn = Object.prototype.hasOwnProperty;
  const allSettled = Promise.allSettled.bind(Promise);

  const describe = (error) =>
    typeof error === "string"
      ? error
      : String(error !== null && typeof error === "object" && "message" in error ? error.message : error);

  function invoke(command, args) {
    return new Promise((resolve, reject) => {
      if (typeof command !== "string") {
        reject("The command name must be a string.");
        return;
      }
      if (args !== undefined && (args === null || typeof args !== "object" || Array.isArray(args))) {
        reject(`The arguments of ${command} must be an object.`);
        return;
      }
      let message;
      try {
        message = stringify({ cmd: command, args: args === undefined ? {} : args });
      } catch (error) {
        reject(`The arguments of ${command} cannot be sent: ${describe(error)}`);
        return;
      }
      apply(postMessage, channel, [message]).then(
        (reply) => {
          let envelope;
          try {
            envelope = parse(reply);
          } catch {
            envelope = null;
          }
          if (envelope === null || typeof envelope !== "object") {
            reject(`The answer to ${command} could not be read.`);
          } else if (apply(hasOwn, envelope, ["error"])) {
            reject(String(envelope.error));
          } else {
            resolve(envelope.ok === undefined ? null : envelope.ok);
          }
        },
        (error) => reject(describe(error)),
      );
    });
  }

  // Per event name: the handlers in subscription order and the host's registration they share. The host is
  // told on the first handler of a name and again after the last one goes.
  const subscriptions = new Map();

  function unsubscribe(event, subscription, entry) {
    entry.active = false;
    const index = subscription.handlers.indexOf(entry);
    if (index >= 0) {
      subscription.handlers.splice(index, 1);
    }
    if (subscription.handlers.length === 0 && subscriptions.get(event) === subscription) {
      subscriptions.delete(event);
      return true;
    }
    return false;
  }

  async function listen(event, handler, options) {
    if (typeof event !== "string") {
      throw "The event name must be a string.";
    }
    if (typeof handler !== "function") {
      throw `The handler for ${event} must be a function.`;
    }
    let subscription = subscriptions.get(event);
    if (subscription === undefined) {
      subscription = { handlers: [], registered: invoke("plugin:event|listen", { event }) };
      subscriptions.set(event, subscription);
    }
    const text = options !== null && typeof options === "object" && options.text === true;
    const entry = { handler, active: true, text };
    subscription.handlers.push(entry);
    try {
      await subscription.registered;
    } catch (error) {
      // The host refused the name: no handler stays behind, and a later listen asks again.
      unsubscribe(event, subscription, entry);
      throw describe(error);
    }
    return async () => {
      if (entry.active && unsubscribe(event, subscription, entry)) {
        await invoke("plugin:event|unlisten", { event });
      }
    };
  }

  function deliver(event, payloadText) {
    const subscription = subscriptions.get(event);
    if (subscription === undefined) {
      return undefined;
    }
    // Parsed once, and only when a handler wants the value.
    let payload;
    let parsed = false;
    // What the handlers are still working on.
    const pending = [];
    // A copy, so that handlers added while this event is handed out wait for the next one; one removed
    // meanwhile is skipped. A handler that throws does not keep the event from the others.
    for (const entry of subscription.handlers.slice()) {
      if (!entry.active) {
        continue;
      }
      try {
        let result;
        if (entry.text) {
          result = entry.handler(payloadText);
        } else {
          if (!parsed) {
            payload = parse(payloadText);
            parsed = true;
          }
          result = entry.handler(payload);
        }
        if (result !== null && typeof result === "object" && typeof result.then === "function") {
          pending.push(result);
        }
      } catch (error) {
        queueMicrotask(() => {
          throw error;
        });
      }
    }
    // Settles with nothing, whatever the handlers' promises came to.
    return pending.length === 0 ? undefined : allSettled(pending).then(() => undefined);
  }

  // Each event in turn, as if each had come on its own; settles once every handler of every one has.
  function deliverAll(names, payloadTexts) {
    const pending = [];
    for (let index = 0; index < names.length; index += 1) {
      const handled = deliver(names[index], payloadTexts[index]);
      if (handled !== undefined) {
        pending.push(handled);
      }
    }
    return pending.length === 0 ? undefined : allSettled(pending).then(() => undefined);
  }

  const fixed = (value) => ({ value, writable: false, enumerable: false, configurable: false });
  Object.defineProperty(window, "__VARNHOLT_HOST__", fixed(Object.freeze({ label: view.label, invoke, listen })));
  Object.defineProperty(window, "__VARNHOLT_EVENT__", fixed(deliver));
  Object.defineProperty(window, "__VARNHOLT_EVENTS__", fixed(deliverAll));
})();
