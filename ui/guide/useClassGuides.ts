/**
 * The class guides of the game at one engine address, loaded when the guide opens and again whenever the
 * address changes. Every load starts from nothing; a load that a newer one overtakes is cancelled and its
 * outcome dropped.
 */
import { useEffect, useState } from 'react';
import { useStore } from '../components/useStore';
import { Listeners } from '../common/listeners';
import { fetchLibraryFile } from '../session/libraryTransport';
import { loadClassGuides, type ClassGuideFile } from './guideClasses';

export type ClassGuideLoad =
  | { readonly kind: 'loading' }
  | { readonly kind: 'loaded'; readonly guides: ClassGuideFile }
  | { readonly kind: 'failed' };

const loading: ClassGuideLoad = { kind: 'loading' };

/** One panel's class-guide load, outside React so that starting a load can clear the last one at once. */
class ClassGuideLoader {
  current: ClassGuideLoad = loading;
  private readonly listeners = new Listeners<[]>();

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  /** Starts a load from `address`; returns the function that cancels it. */
  start(address: string): () => void {
    const controller = new AbortController();
    const settle = (load: ClassGuideLoad) => {
      if (controller.signal.aborted) return;
      this.current = load;
      this.listeners.emit();
    };
    settle(loading);
    loadClassGuides((file) => fetchLibraryFile(file, controller.signal, address)).then(
      (guides) => settle({ kind: 'loaded', guides }),
      () => settle({ kind: 'failed' }),
    );
    return () => controller.abort();
  }
}

export function useClassGuides(address: string): ClassGuideLoad {
  const [loader] = useState(() => new ClassGuideLoader());
  useEffect(() => loader.start(address), [loader, address]);
  return useStore(loader, (source) => source.current);
}
