// The pure-script build of the ReDoS analyser, the same in the page and under Node; the package's main entry
// would start a native helper under Node instead.
declare module 'recheck/lib/browser.js' {
  export { checkSync } from 'recheck';
}
