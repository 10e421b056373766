/**
 * Native windows of the desktop app, addressed by label: where they are, how big, and the operations that
 * place, raise, pin, title and close them. Loaded on demand (only desktop pop-out handling needs it).
 * Every position and size here is in physical pixels.
 */
import { invoke, listen, type Unlisten } from './bridge';
import { physicalPosition, physicalSize, type PhysicalPosition, type PhysicalSize } from './dpi';
import { isJsonRecord } from '../common/jsonShape';

/** A display as the host reports it. */
export interface Monitor {
  readonly name: string;
  readonly position: PhysicalPosition;
  readonly size: PhysicalSize;
  readonly scaleFactor: number;
}

const isFiniteNumber = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value);

function readPosition(value: unknown): PhysicalPosition | null {
  if (!isJsonRecord(value) || !isFiniteNumber(value.x) || !isFiniteNumber(value.y)) return null;
  return physicalPosition(value.x, value.y);
}

function readSize(value: unknown): PhysicalSize | null {
  if (!isJsonRecord(value) || !isFiniteNumber(value.width) || !isFiniteNumber(value.height)) return null;
  if (value.width < 0 || value.height < 0) return null;
  return physicalSize(value.width, value.height);
}

function readMonitor(value: unknown): Monitor | null {
  if (!isJsonRecord(value)) return null;
  const position = readPosition(value.position);
  const size = readSize(value.size);
  const { name, scaleFactor } = value;
  if (!position || !size || typeof name !== 'string') return null;
  if (!isFiniteNumber(scaleFactor) || scaleFactor <= 0) return null;
  return { name, position, size, scaleFactor };
}

function readLabels(value: unknown): string[] {
  if (!Array.isArray(value)) throw 'The desktop host sent an unreadable list of windows.';
  return value.filter((label): label is string => typeof label === 'string');
}

/** A native window of the desktop app. Operations reject with the host's sentence when they fail. */
export class HostWindow {
  constructor(readonly label: string) {}

  private command(name: string, args: object = {}): Promise<unknown> {
    return invoke(`plugin:window|${name}`, { label: this.label, ...args });
  }

  /** The top-left corner of the window frame. */
  async outerPosition(): Promise<PhysicalPosition> {
    const position = readPosition(await this.command('outer_position'));
    if (!position) throw 'The desktop host sent an unreadable window position.';
    return position;
  }

  /** The size of the window including its frame. */
  async outerSize(): Promise<PhysicalSize> {
    return this.readWindowSize('outer_size');
  }

  /** The size of the window's content, without its frame. */
  async innerSize(): Promise<PhysicalSize> {
    return this.readWindowSize('inner_size');
  }

  private async readWindowSize(command: string): Promise<PhysicalSize> {
    const size = readSize(await this.command(command));
    if (!size) throw 'The desktop host sent an unreadable window size.';
    return size;
  }

  /** Moves the window frame's top-left corner. */
  async setPosition(position: PhysicalPosition): Promise<void> {
    await this.command('set_position', { x: position.x, y: position.y });
  }

  /** Sets the size of the window's content. */
  async setSize(size: PhysicalSize): Promise<void> {
    await this.command('set_size', { width: size.width, height: size.height });
  }

  async show(): Promise<void> {
    await this.command('show');
  }

  async unminimize(): Promise<void> {
    await this.command('unminimize');
  }

  async setFocus(): Promise<void> {
    await this.command('set_focus');
  }

  async setAlwaysOnTop(value: boolean): Promise<void> {
    await this.command('set_always_on_top', { value });
  }

  async setTitle(title: string): Promise<void> {
    await this.command('set_title', { value: title });
  }

  async close(): Promise<void> {
    await this.command('close');
  }

  /** Calls the listener with the frame's new top-left corner each time this window moves. */
  onMoved(listener: (position: PhysicalPosition) => void): Promise<Unlisten> {
    return listen('window-moved', (payload) => {
      if (!isJsonRecord(payload) || payload.label !== this.label) return;
      const position = readPosition(payload);
      if (position) listener(position);
    });
  }

  /** Calls the listener with the new content size each time this window is resized. */
  onResized(listener: (size: PhysicalSize) => void): Promise<Unlisten> {
    return listen('window-resized', (payload) => {
      if (!isJsonRecord(payload) || payload.label !== this.label) return;
      const size = readSize(payload);
      if (size) listener(size);
    });
  }
}

/** Every open window of the app. */
export async function allWindows(): Promise<HostWindow[]> {
  const labels = readLabels(await invoke('plugin:window|get_all_windows'));
  return labels.map((label) => new HostWindow(label));
}

/** The open window with this label, or null when there is none. */
export async function windowByLabel(label: string): Promise<HostWindow | null> {
  const labels = readLabels(await invoke('plugin:window|get_all_windows'));
  return labels.includes(label) ? new HostWindow(label) : null;
}

/** The displays of this computer; a display the host describes incompletely is left out. */
export async function availableMonitors(): Promise<Monitor[]> {
  const monitors: unknown = await invoke('plugin:window|available_monitors');
  if (!Array.isArray(monitors)) throw 'The desktop host sent an unreadable list of monitors.';
  return monitors.map(readMonitor).filter((monitor): monitor is Monitor => monitor !== null);
}
