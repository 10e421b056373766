/**
 * Where a desktop pop-out opens and stays: its saved outer position and size (physical pixels) per pop-out
 * key, used again only while its centre lies on a monitor, and kept up to date while the pop-out lives.
 */
import { loadPixelUnits, loadWebviewWindows, type HostWindow, type Monitor } from '../../host';
import { readStoredJson, writeStoredJson } from '../../foundation/storage';
import { popoutGeometryKey } from '../../foundation/storageKeys';

/** The smallest inner size a pop-out can be given; saved geometry smaller than this is not used. */
export const popoutMinimum = { width: 260, height: 200 } as const;

/** Outer position and outer size of a pop-out, in physical pixels. */
export interface PopoutGeometry {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

export const invalidBounds = 'Invalid saved window bounds';

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** A stored geometry, when it is one a window can take. */
export function usableGeometry(value: unknown): PopoutGeometry | null {
  if (typeof value !== 'object' || value === null) return null;
  const { x, y, width, height } = value as Record<string, unknown>;
  if (!finite(x) || !finite(y) || !finite(width) || !finite(height)) return null;
  if (width < popoutMinimum.width || height < popoutMinimum.height) return null;
  return { x, y, width, height };
}

/** The saved geometry of the pop-out with this key, when usable. */
export function loadPopoutGeometry(key: string): PopoutGeometry | null {
  return usableGeometry(readStoredJson(popoutGeometryKey(key), null));
}

/** True when the geometry's centre lies on one of the monitors (left and top edges inclusive). */
export function centredOnMonitor(geometry: PopoutGeometry, monitors: readonly Monitor[]): boolean {
  const cx = geometry.x + geometry.width / 2;
  const cy = geometry.y + geometry.height / 2;
  return monitors.some(
    ({ position, size }) =>
      cx >= position.x && cx < position.x + size.width && cy >= position.y && cy < position.y + size.height,
  );
}

/** The frame the window manager draws around `window`: its outer size less its inner size. */
async function frameOf(window: HostWindow): Promise<{ width: number; height: number }> {
  const [outer, inner] = await Promise.all([window.outerSize(), window.innerSize()]);
  return { width: Math.max(0, outer.width - inner.width), height: Math.max(0, outer.height - inner.height) };
}

/**
 * Places a newly created window at its saved geometry. The saved size includes the window frame, so the
 * frame's size (as the window manager draws it) is taken off to get the content size. A placement that
 * fails puts the window back where it was created; nothing is reported.
 */
export async function applyPopoutGeometry(window: HostWindow, geometry: PopoutGeometry): Promise<void> {
  const [{ physicalPosition, physicalSize }, { currentWebviewWindow }] = await Promise.all([
    loadPixelUnits(),
    loadWebviewWindows(),
  ]);
  let created: Awaited<ReturnType<HostWindow['outerPosition']>>;
  let createdSize: Awaited<ReturnType<HostWindow['innerSize']>>;
  try {
    created = await window.outerPosition();
    createdSize = await window.innerSize();
  } catch {
    return;
  }
  try {
    await window.setPosition(physicalPosition(geometry.x, geometry.y));
    let frame = await frameOf(window);
    // On a busy machine the window manager frames a new window a while after it is made, and until then it
    // has no frame; the window opening it wears the same one.
    const opener = currentWebviewWindow();
    if (frame.width === 0 && frame.height === 0 && opener) frame = await frameOf(opener);
    const width = geometry.width - frame.width;
    const height = geometry.height - frame.height;
    if (width <= 0 || height <= 0) throw new Error(invalidBounds);
    await window.setSize(physicalSize(width, height));
  } catch {
    await window.setPosition(created).catch(() => undefined);
    await window.setSize(createdSize).catch(() => undefined);
  }
}

/**
 * Keeps the current window's outer position and size saved under the pop-out key on every move and resize.
 * Resolves to the function that stops it; in a browser (geometry is the browser's business) it does nothing.
 */
export async function trackPopoutGeometry(key: string): Promise<() => void> {
  const { currentWebviewWindow } = await loadWebviewWindows();
  const window = currentWebviewWindow();
  if (!window) return () => undefined;
  const save = async () => {
    try {
      const [position, size] = await Promise.all([window.outerPosition(), window.outerSize()]);
      writeStoredJson(popoutGeometryKey(key), {
        x: position.x,
        y: position.y,
        width: size.width,
        height: size.height,
      });
    } catch {
      // A window that is going away: the last saved geometry stays.
    }
  };
  const stops = await Promise.allSettled([window.onMoved(save), window.onResized(save)]);
  return () => {
    for (const stop of stops) if (stop.status === 'fulfilled') stop.value();
  };
}
