// Every key this client keeps in the browser's local and session storage carries the product prefix, so
// its entries stay apart from the older client's when both are opened from the same origin. The page loads
// this classic script before the module bundle, so no code of the bundle sees storage without it.
//
// Only reading, writing and removing an entry are wrapped: code everywhere uses bare keys ("prefs.v1").
// Listing keys by index, clearing and the entry count are left alone and see the stored, prefixed keys;
// so does the storage-change event that other windows receive.
{
  const prefix = 'varnholt-new-client:';
  for (const name of ['getItem', 'setItem', 'removeItem']) {
    const platformOperation = Storage.prototype[name];
    Storage.prototype[name] = function (...args) {
      // Without a key the platform's own error (a missing argument) must still be raised.
      if (args.length > 0) args[0] = prefix + args[0];
      return platformOperation.apply(this, args);
    };
  }
}
