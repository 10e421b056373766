// The part of jsdom the benchmarks use. jsdom ships no types of its own and no typings package follows
// the version installed, so the benchmarks declare what they call.
declare module 'jsdom' {
  export interface ConstructorOptions {
    readonly url?: string;
    readonly pretendToBeVisual?: boolean;
  }
  export class JSDOM {
    constructor(html?: string, options?: ConstructorOptions);
    readonly window: Window & typeof globalThis;
  }
}
