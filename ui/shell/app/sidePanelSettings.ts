/**
 * The side panel's settings ("frames.v1"), which the Settings dialog, the frames pop-out and a settings
 * restore change and the panels and automation read: kept, stored and told to the listeners.
 */
import { Listeners } from '../../common/listeners';
import { loadFrames, saveFrames, type FramesSettings } from '../../character/framesSettings';

export class SidePanelSettings {
  private current: FramesSettings = loadFrames();
  private readonly listeners = new Listeners<[]>();

  /** The settings in force; replaced on every change. */
  get frames(): FramesSettings {
    return this.current;
  }

  /** Calls `listener` after every change; returns the function that stops it. */
  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  update(frames: FramesSettings): void {
    this.current = frames;
    saveFrames(frames);
    this.listeners.emit();
  }
}
