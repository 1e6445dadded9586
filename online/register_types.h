#pragma once

void RegisterOnlineTypes();
