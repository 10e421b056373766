/**
 * The desktop host as the rest of the interface sees it. Everything else asks `isDesktop` and degrades in
 * a browser; nothing outside this folder reaches the host directly.
 *
 * The window operations are split into three modules that are loaded on first use, since only desktop
 * pop-out handling needs them.
 */
export {
  currentWindowLabel,
  fromByteArray,
  invoke,
  isDesktop,
  listen,
  listenText,
  rejectionText,
  toByteArray,
  type HostScriptInterface,
  type Unlisten,
} from './bridge';
export { dataEventReader, isOtherConnection, type DataEventBytes } from './dataEvent';
export type { LogicalPosition, LogicalSize, PhysicalPosition, PhysicalSize } from './dpi';
export type { HostWindow, Monitor } from './window';
export type { WebviewWindowOptions, WindowCreation } from './webviewWindow';

/** Native windows by label: geometry, raising, pinning, titles, closing, monitors. */
export const loadWindows = () => import('./window');

/** The current web-view window and the creation of new ones. */
export const loadWebviewWindows = () => import('./webviewWindow');

/** Physical and logical pixel values and their conversions. */
export const loadPixelUnits = () => import('./dpi');
