// The pure-script build of the ReDoS analyser, the same in the page and under Node; the package's main entry
// would start a native helper under Node instead. It is a CommonJS module: its exports arrive as the default.
declare module 'recheck/lib/browser.js' {
  import type { checkSync } from 'recheck';

  const recheck: { readonly checkSync: typeof checkSync };
  export default recheck;
}
