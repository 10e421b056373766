/**
 * A setting the server of the page shell names at serve time, as `<meta name="varnholt-<name>" content="…">`
 * in the shell's head. Only a build made to read such settings asks for them (a test build sets the build
 * setting to "served"), so the shipped pages take no address from anything but their own build, and one
 * test build serves simulators on any port. The caller still checks what it is given.
 */
export const SERVED = 'served';

/** The content of the shell's `varnholt-<name>` meta element; undefined without a page or the element. */
export function servedSetting(name: string): string | undefined {
  if (typeof document === 'undefined') return undefined;
  const element = document.head.querySelector(`meta[name="varnholt-${name}"]`);
  return element?.getAttribute('content') ?? undefined;
}

/**
 * A build setting as the build gives it, or, when the build says "served", the shell's setting of the same
 * `name`.
 */
export function buildOrServedSetting(configured: unknown, name: string): unknown {
  return configured === SERVED ? servedSetting(name) : configured;
}
